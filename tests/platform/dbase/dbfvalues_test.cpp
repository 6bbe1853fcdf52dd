#include "platform/dbase/dbferror.h"
#include "platform/dbase/dbfvalues.h"

#include <gtest/gtest.h>

using namespace platform;

// Memo pointers are read in a fast way on every row of a scan; every form must read as before.
TEST(DbfValuesTest, MemoPointersReadDigitsBetweenBlanksOnly)
{
    const DbfLayout layout = makeLayout("t.dbf", {dbfField("M", DbfFieldType::Memo)}, CodePage::Cp852, false);
    const DbfField& f = layout.fields.first();
    struct Case {
        QByteArray bytes;
        std::optional<quint32> block;  // nullopt: damaged
    };
    const QList<Case> cases = {
        {"         1", 1},
        {"    105000", 105000},
        {"7         ", 7},
        {"  42      ", 42},
        {QByteArray(10, ' '), 0},
        {QByteArray(10, '\0'), 0},
        {QByteArray("\0\0\0\0\0\0\0\0 9", 10), 9},
        {"0000000012", 12},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"9999999999", std::nullopt},
        {"   12 3   ", std::nullopt},
        {"        -1", std::nullopt},
        {"       1x ", std::nullopt},
        {"\x01         ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        ASSERT_EQ(c.bytes.size(), f.width);
        const QByteArray record = " " + c.bytes;
        if (c.block) {
            EXPECT_EQ(memoBlock(layout, f, record.constData()), *c.block);
        } else {
            EXPECT_THROW(memoBlock(layout, f, record.constData()), DbfError);
        }
    }
}

// Text columns are cut after their last character that is neither a space nor a zero byte, eight
// bytes at a time; every position of that character and every kind of blank tail must cut alike.
TEST(DbfValuesTest, TrimmedRightEndsAfterTheLastNonBlankByte)
{
    const auto slow = [](const QByteArray& b) {
        qsizetype n = b.size();
        while (n > 0 && (b[n - 1] == ' ' || b[n - 1] == '\0'))
            --n;
        return n;
    };
    for (int width : {1, 7, 8, 9, 16, 33, 50, 100})
        for (int last = -1; last < width; ++last)
            for (char blank : {' ', '\0'})
                for (char mark : {'x', '@', '\x80', '\xA0', '\x7F', '\x01'}) {
                    QByteArray b(width, blank);
                    if (last >= 0) {
                        b[last] = mark;
                        if (last > 0)
                            b[0] = 'a';
                    }
                    SCOPED_TRACE(b.toHex().toStdString());
                    EXPECT_EQ(trimmedRight(b).size(), slow(b));
                }
}

// Numbers read as the nearest double of their text, however many digits they have.
TEST(DbfValuesTest, NumbersReadAsTheirNearestDouble)
{
    const DbfLayout layout = makeLayout("t.dbf", {dbfField("N", DbfFieldType::Numeric, 20, 1)}, CodePage::Cp852, false);
    // 16 and more digits: a mantissa above 2^53 rounds before the division would, so one rounding
    // step is not enough there.
    for (const QByteArray text : {"7236830840615796.5", "-7236830840615796.5", "123456789012345.6", "99999999999999.9",
                                  "0.1", "-42"}) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray record = " " + text.rightJustified(20, ' ');
        EXPECT_EQ(decodeField(layout, 0, record.constData()).toDouble(), text.toDouble());
    }
}
