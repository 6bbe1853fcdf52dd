#include "platform/dbase/dbftextdecoder.h"

#include <gtest/gtest.h>

using namespace platform;

// Scans decode text on a path of their own; it must read every byte string as the converter does.
TEST(DbfTextDecoderTest, ReadsEveryTextAsTheConverterDoes)
{
    const QByteArray wide = QByteArray(20, 'a');  // past one sixteen-byte step
    const QList<QByteArray> texts = {
        "",
        "plain",
        wide,
        wide + "\xC3\xA9" + wide,          // two-byte sequence after and before a wide run
        "\xC4\x8D" "erven\xC3\xBD",         // starts with one
        "\xE2\x82\xAC" + wide + "\xE2\x82", // three-byte sequence, one cut short at the end
        "\xEF\xBB\xBF" "bom",               // a byte-order mark at the start
        "a\xEF\xBB\xBF" "b",                // and inside
        "\xF0\x9F\x98\x80 four bytes",
        "\xC0\x80 overlong",
        "overlong \xE0\x9F\xBF",
        "\xED\xA0\x80 surrogate",
        "\xC3 lone lead",
        "lone continuation \x80",
        wide + "\xFF",
        "\xEF\xBF\xBE\xEF\xBF\xBF",         // noncharacters
        QByteArray("zero\0byte", 9),
    };
    for (CodePage page : {CodePage::Utf8, CodePage::Cp852, CodePage::Windows1250, CodePage::Cp437}) {
        DbfTextDecoder decoder(page);
        QString reused = QStringLiteral("a longer text left from the row before");
        for (const QByteArray& text : texts) {
            SCOPED_TRACE(text.toHex().toStdString());
            QString fresh;
            decoder.decodeInto(text, fresh);
            EXPECT_EQ(fresh, decode(page, text));
            const QString kept = reused;  // shared: the refill must leave this copy alone
            decoder.decodeInto(text, reused);
            EXPECT_EQ(reused, decode(page, text));
            EXPECT_NE(kept.constData(), reused.constData());
        }
    }
}
