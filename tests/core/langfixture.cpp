/*
 * Writes a small LANG.dbf into the fixture's temporary folder and opens it read-only through
 * TTable on the NAME tag, so tests look texts up the way the programs do. The file is written with
 * DbfTable inside an inner scope, and dbf goes out of scope before TTable opens the same file.
 * m_dir is declared before m_table, so the folder exists before either is used.
 */
#include "langfixture.h"

#include "platform/dbase/dbftable.h"

namespace langfixture {

using platform::DbfFieldType;

LangTable::LangTable(const std::vector<Row>& rows)
{
    QList<platform::DbfField> fields{platform::dbfField(QStringLiteral("SECTION"), DbfFieldType::Character, 30),
                                     platform::dbfField(QStringLiteral("NAME"), DbfFieldType::Character, 50)};
    // Six memo language columns are created, but each row fills only CZ and EN; the other four
    // stay blank.
    for (const char* lang : {"CZ", "EN", "DE", "FR", "SK", "PL"})
        fields.append(platform::dbfField(QString::fromLatin1(lang), DbfFieldType::Memo));
    platform::DbfCreateOptions options;
    options.codePage = platform::CodePage::Utf8;
    options.tags = {platform::DbfTagDef{QStringLiteral("NAME"), QStringLiteral("SECTION+NAME"), {}, false, false}};
    {
        auto dbf = platform::DbfTable::create(m_dir.filePath(QStringLiteral("LANG.dbf")), fields, options);
        for (const Row& row : rows) {
            platform::DbfRecord record = dbf->blankRecord();
            record.setValue(QStringLiteral("SECTION"), row.section);
            record.setValue(QStringLiteral("NAME"), row.name);
            record.setValue(QStringLiteral("CZ"), row.cz);
            record.setValue(QStringLiteral("EN"), row.en);
            dbf->appendRecord(record);
        }
        dbf->flush();
    }
    m_table = std::make_unique<platform::TTable>();
    m_table->SetDatabaseName(m_dir.path());
    m_table->SetTableName(QStringLiteral("LANG.dbf"));
    m_table->SetIndexName(QStringLiteral("NAME"));
    m_table->SetReadOnly(true);
    m_table->Open();
}

}  // namespace langfixture
