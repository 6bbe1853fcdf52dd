// Checks of the interface texts (data/lang) and of the placeholders in the sample's tables.
#include "data/generator/schema.h"
#include "data/generator/tsvfile.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace sampledata;

namespace {

// One row of a data/lang TSV file. texts holds the six language columns in header order.
struct LangRow {
    QString where;  // file:line
    QString section;
    QString name;
    QStringList texts;  // CZ EN DE FR SK PL
};

const std::vector<LangRow>& langRows()
{
    // The static is filled on the first call and reused by every test. Header and per-row failures
    // are reported inside whichever test calls first.
    static const std::vector<LangRow> rows = [] {
        std::vector<LangRow> all;
        const QDir dir(testutil::sourcePath(QStringLiteral("data/lang")));
        for (const QString& file : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            const TsvFile tsv = readTsv(dir.filePath(file));
            EXPECT_EQ(tsv.header.join(u' '), QStringLiteral("SECTION NAME CZ EN DE FR SK PL NOTE")) << file.toStdString();
            for (size_t i = 0; i < tsv.rows.size(); ++i) {
                const QStringList& r = tsv.rows[i];
                // r[0] is SECTION, r[1] is NAME, mid(2, 6) holds the languages and r[8] is NOTE.
                // These indexes depend on the header check above, which is only an EXPECT and lets
                // the loop go on.
                all.push_back({file + u':' + QString::number(tsv.lines[i]), r[0], r[1], r.mid(2, 6)});
                // Each file holds one section named after the file, e.g. main.tsv holds only rows
                // of section main.
                EXPECT_EQ(r[0], QFileInfo(file).completeBaseName()) << "one file per section: " << file.toStdString();
                EXPECT_FALSE(r[8].isEmpty()) << "a note says where the text is used: " << all.back().where.toStdString();
            }
        }
        return all;
    }();
    return rows;
}

QStringList placeholders(const QString& text)
{
    // The match is non-greedy, so "{--A--} {--B--}" gives A and B rather than one key spanning
    // both.
    static const QRegularExpression re(QStringLiteral("\\{--(.*?)--\\}"));
    QStringList keys;
    for (const auto& m : re.globalMatch(text))
        keys.append(m.captured(1));
    return keys;
}

// Keys the page viewer's resolver answers from the special provisions instead of LANG.dbf.
bool resolverKey(const QString& key)
{
    // Checks the second and following characters. For example, "xPP1" matches through PP, and
    // "ABC" matches through its second character B.
    return key.mid(1, 2) == QStringLiteral("PP") || key.mid(1, 2) == QStringLiteral("RR") || key.mid(1, 1) == QStringLiteral("B");
}

// The key is section and name joined by a tab. The pointers stay valid because langRows' static
// vector is never changed after it is built.
QHash<QString, const LangRow*> bySectionAndName()
{
    QHash<QString, const LangRow*> map;
    for (const LangRow& row : langRows())
        map.insert(row.section + u'\t' + row.name, &row);
    return map;
}

}  // namespace

TEST(LangSources, PairsAreUniqueAndEveryLanguageIsThere)
{
    ASSERT_FALSE(langRows().empty());
    // Maps each pair to the place that first had it, so a repeat can name both places.
    QHash<QString, QString> seen;
    for (const LangRow& row : langRows()) {
        const QString pair = row.section + u'\t' + row.name;
        EXPECT_FALSE(seen.contains(pair)) << row.where.toStdString() << " repeats " << seen.value(pair).toStdString();
        seen.insert(pair, row.where);
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(row.texts[i].trimmed().isEmpty()) << row.where.toStdString() << " language " << i;
    }
}

// A placeholder in a text resolves in the text's own section or in "main", and no text reaches
// itself through placeholders.
TEST(LangSources, PlaceholdersResolveAndNeverReachThemselves)
{
    const auto map = bySectionAndName();
    // Looks in the row's own section first, then in main. Returns nullptr when neither has the
    // key.
    auto resolve = [&](const QString& section, const QString& key) -> const LangRow* {
        if (const LangRow* r = map.value(section + u'\t' + key))
            return r;
        return map.value(QStringLiteral("main\t") + key);
    };
    for (const LangRow& row : langRows()) {
        for (const QString& text : row.texts) {
            for (const QString& key : placeholders(text)) {
                if (resolverKey(key))
                    continue;
                EXPECT_NE(resolve(row.section, key), nullptr) << row.where.toStdString() << " {--" << key.toStdString() << "--}";
            }
        }
        // Depth-first over the placeholders of all languages from this row.
        std::vector<const LangRow*> stack{&row};
        // visited keeps each row from being expanded twice, so cycles that avoid the start row
        // still end. Placeholders that do not resolve give nullptr and are skipped.
        QSet<const LangRow*> visited;
        while (!stack.empty()) {
            const LangRow* current = stack.back();
            stack.pop_back();
            for (const QString& text : current->texts)
                for (const QString& key : placeholders(text)) {
                    const LangRow* next = resolve(current->section, key);
                    // ASSERT_NE ends the whole test at the first text that expands into itself.
                    ASSERT_NE(next, &row) << row.where.toStdString() << " expands into itself";
                    if (next && !visited.contains(next)) {
                        visited.insert(next);
                        stack.push_back(next);
                    }
                }
        }
    }
}

// The data's own texts use placeholders of the page built from their table ("table" + its name).
TEST(LangSources, PlaceholdersOfTheSampleTablesResolve)
{
    const auto map = bySectionAndName();
    // LANG.dbf is skipped because its texts come from the lang files checked above.
    const QList<SchemaTable> tables = readSchema(testutil::sourcePath(QStringLiteral("data/schema.txt")));
    int found = 0;
    for (const SchemaTable& t : tables) {
        if (t.fileName.compare(QStringLiteral("LANG.dbf"), Qt::CaseInsensitive) == 0)
            continue;
        const TsvFile source = readTsv(testutil::sourcePath(QStringLiteral("data/") + t.sourceName()));
        // The section is "table" plus the upper-cased base name, e.g. adr.DBF gives tableADR.
        const QString section = QStringLiteral("table") + QFileInfo(t.fileName).completeBaseName().toUpper();
        for (size_t i = 0; i < source.rows.size(); ++i)
            for (const QString& cell : source.rows[i])
                for (const QString& key : placeholders(cell)) {
                    // found counts every placeholder, resolver keys included, so the final check
                    // fails if the sources hold none at all.
                    ++found;
                    if (!resolverKey(key))
                        EXPECT_TRUE(map.contains(section + u'\t' + key) || map.contains(QStringLiteral("main\t") + key))
                            << source.path.toStdString() << ":" << source.lines[i] << " {--" << key.toStdString() << "--}";
                }
    }
    EXPECT_GT(found, 0);
}
