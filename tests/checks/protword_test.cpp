/*
 * Exports a protocol to a Word document through the Slovak fixture and reads the file back to
 * check that fields take the stored values by name, keeping characters such as & and < as they
 * are, and turning CRLF line breaks into single line breaks. Boxes are ticked only for values T; F
 * or a missing value leave them clear. A key that the template lacks causes no error, and a null
 * value set exports nothing and returns an empty path.
 */
#include "checks/protword.h"

#include "tests/support/wordfixture.h"
#include "tests/support/docxread.h"

#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace checks;

TEST(ProtocolWordTest, FieldsTakeTheStoredValuesByNameAndBoxesTickOnT)
{
    testutil::WordFixture f(QStringLiteral("SK"));
    const TProtocolValues values = {{"CARRIER", "Doprava & syn <s.r.o.>"}, {"DAY", "05.03.2026"},
                                    {"LABEL_6_1", "T"},  {"LABEL_5_6_2", "T"}, {"EU_YES", "F"},
                                    {"MEZINARODNI", "T"}, {"OTHERS", "řádek 1\r\nřádek 2"},
                                    {"NOT_IN_TEMPLATE", "x"}};
    const QString file =
        ExportProtocolToWord(&values, 12, true, QStringLiteral("Policie ČR\r\nKrajské ředitelství"), f.settings);
    // The file name carries the protocol number 12 passed to the export.
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("protokol_12_2026-12-14.docx"));
    const QJsonObject read = testutil::readDocx(file);
    const QJsonObject fields = read[QStringLiteral("fields")].toObject();
    EXPECT_EQ(fields[QStringLiteral("CARRIER")].toString(), QStringLiteral("Doprava & syn <s.r.o.>"));
    EXPECT_EQ(fields[QStringLiteral("OTHERS")].toString(), QStringLiteral("řádek 1\nřádek 2"));
    EXPECT_EQ(fields[QStringLiteral("KONTROLNI_ORGAN")].toString(), QStringLiteral("Policie ČR\nKrajské ředitelství"));
    // A template field with no stored value is filled with an empty text.
    EXPECT_EQ(fields[QStringLiteral("DRIVER2")].toString(), QString());  // no value: an empty result
    for (const char* ticked : {"LABEL_6_1", "LABEL_5_6_2", "MEZINARODNI"})
        EXPECT_TRUE(fields[QLatin1String(ticked)].toBool()) << ticked;
    for (const char* clear : {"EU_YES", "LABEL_6_2", "VNITROSTATNI"})
        EXPECT_FALSE(fields[QLatin1String(clear)].toBool()) << clear;
    // NOT_IN_TEMPLATE has no matching field, yet the read-back reports no errors.
    EXPECT_EQ(read[QStringLiteral("errors")].toArray(), QJsonArray());
    EXPECT_EQ(ExportProtocolToWord(nullptr, 13, true, QString(), f.settings), QString());
    EXPECT_EQ(f.messages, QStringList());
}
