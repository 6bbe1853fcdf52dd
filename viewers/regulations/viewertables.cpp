/*
 * Opens the viewer's tables read-only from one folder, indexes LANG.dbf by NAME and builds the
 * chapter book over the reference and contents tables with the keyed cipher. The agreement tables
 * are opened only when md_odkazy.dbf exists there.
 */
#include "viewers/regulations/viewertables.h"

#include "platform/filecase.h"

#include <QDir>
#include <QFileInfo>

namespace regulations {

namespace {

void open(platform::TTable& table, const QString& folder, const QString& name)
{
    table.SetDatabaseName(folder);
    table.SetTableName(name);
    table.SetReadOnly(true);
    table.Open();
}

}  // namespace

TViewerTables::TViewerTables(const QString& databaseDir, const core::TCipherManager& cipher)
{
    open(Lang, databaseDir, QStringLiteral("LANG.dbf"));
    Lang.SetIndexName(QStringLiteral("NAME"));
    open(Odkazy, databaseDir, QStringLiteral("ODKAZY.DBF"));
    open(Contents, databaseDir, QStringLiteral("cl_obsah.dbf"));
    Book = std::make_unique<TChapterBook>(Odkazy, &Contents, cipher);
    if (QFileInfo::exists(platform::ResolveFileCase(QDir(databaseDir).filePath(QStringLiteral("md_odkazy.dbf"))))) {
        // Both agreement tables are local, so they live only while the TAgreementBoxes constructor
        // runs.
        platform::TTable places;
        platform::TTable signers;
        open(places, databaseDir, QStringLiteral("md_odkazy.dbf"));
        open(signers, databaseDir, QStringLiteral("md_staty.dbf"));
        Boxes = std::make_unique<TAgreementBoxes>(places, signers);
    }
}

}  // namespace regulations
