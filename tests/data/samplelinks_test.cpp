// The entries of the sample point only at look-up rows that exist for their year.
#include "data/generator/tsvfile.h"
#include "tests/support/testutil.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace sampledata;

namespace {

// Reads data/tables/<name>.tsv from the source tree.
TsvFile table(const char* name)
{
    return readTsv(testutil::sourcePath(QStringLiteral("data/tables/%1.tsv").arg(QString::fromLatin1(name))));
}

// "VERSION|key..." of every row of a look-up table.
QSet<QString> keys(const char* name, const QStringList& columns)
{
    const TsvFile t = table(name);
    QSet<QString> set;
    for (const QStringList& row : t.rows) {
        // The year comes first so that a code existing only in another VERSION does not count. For
        // example, a p3b row with 2011, TRIDA 3 and TYP F1 gives "2011|3|F1".
        QString key = row[t.column(QStringLiteral("VERSION"))];
        for (const QString& c : columns)
            key += u'|' + row[t.column(c)];
        set.insert(key);
    }
    return set;
}

}  // namespace

TEST(SampleLinks, EntriesPointAtExistingRows)
{
    const auto classes = keys("p3a", {QStringLiteral("ID")});
    const auto codes = keys("p3b", {QStringLiteral("TRIDA"), QStringLiteral("TYP")});
    const auto hazardNumbers = keys("p20", {QStringLiteral("ID")});
    const auto categories = keys("p15", {QStringLiteral("ID")});
    const auto tankCodes = keys("p12", {QStringLiteral("ID")});
    const auto provisions = keys("zu", {QStringLiteral("ID")});
    const auto guides = keys("erg", {QStringLiteral("ID")});

    const TsvFile adr = table("adr");
    auto cell = [&](const QStringList& row, const char* column) { return row[adr.column(QString::fromLatin1(column))]; };
    for (size_t i = 0; i < adr.rows.size(); ++i) {
        const QStringList& row = adr.rows[i];
        const QString where = QStringLiteral("adr.tsv:%1 ").arg(adr.lines[i]);
        // Every look-up is prefixed with this row's VERSION, so an entry may only point at rows of
        // its own year.
        const QString y = cell(row, "VERSION") + u'|';
        // An empty cell means no link and is not checked.
        auto expectIn = [&](const QSet<QString>& set, const QString& value, const char* what) {
            if (!value.isEmpty())
                EXPECT_TRUE(set.contains(y + value)) << (where + QString::fromLatin1(what) + u' ' + value).toStdString();
        };
        expectIn(classes, cell(row, "P3A"), "class");
        // A classification code is looked up as class|code to match the TRIDA|TYP key of p3b, so
        // the same code under another class does not satisfy it.
        if (!cell(row, "P3B").isEmpty())
            expectIn(codes, cell(row, "P3A") + u'|' + cell(row, "P3B"), "classification code");
        expectIn(hazardNumbers, cell(row, "P20"), "hazard number");
        expectIn(categories, cell(row, "P15"), "transport category");
        expectIn(tankCodes, cell(row, "P12"), "tank code");
        // The tunnel code in P15A is looked up among the rows of zu.
        expectIn(provisions, cell(row, "P15A"), "tunnel code");
    }

    const TsvFile ergLinks = table("erg_latky");
    for (size_t i = 0; i < ergLinks.rows.size(); ++i) {
        const QStringList& row = ergLinks.rows[i];
        // Every erg_latky row must point at an erg row of the same year. Unlike the adr cells, an
        // empty ID is not skipped here.
        EXPECT_TRUE(guides.contains(row[ergLinks.column(QStringLiteral("VERSION"))] + u'|' + row[ergLinks.column(QStringLiteral("ID"))]))
            << "erg_latky.tsv:" << ergLinks.lines[i];
    }
}
