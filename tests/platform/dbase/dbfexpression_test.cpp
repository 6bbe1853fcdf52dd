/*
 * Tests the expression parser against a fixed six-column field list and a stub record. Key
 * expressions give character text with a fixed declared length, conditions give logicals,
 * arithmetic gives numbers, and bad text raises an Invalid error naming the file passed to parse.
 * Each evaluation asks Source for values by field index in the order of kFields.
 */
#include "platform/dbase/dbfexpression.h"
#include "platform/dbase/dbferror.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Indexes 0 to 5 of this list are the ones Source::fieldValue switches on and that fields()
// reports.
const QList<DbfField> kFields = {dbfField("ID", DbfFieldType::Numeric, 10), dbfField("ITEM", DbfFieldType::Numeric, 4),
                                 dbfField("NAZEV", DbfFieldType::Character, 8), dbfField("D", DbfFieldType::Date),
                                 dbfField("X", DbfFieldType::Numeric, 8, 2), dbfField("M", DbfFieldType::Memo)};

// A record with ID 42, ITEM 7, NAZEV "Žluť" (padded to 8), D 2011-03-05, X -1.5.
class Source : public DbfValueSource {
public:
    // Field 2 sets only text and keeps the default type. Field 5, the memo M, matches no case and
    // returns a default value.
    DbfValue fieldValue(int field) const override
    {
        DbfValue v;
        switch (field) {
        case 0: v.type = DbfValueType::Numeric; v.number = 42; break;
        case 1: v.type = DbfValueType::Numeric; v.number = 7; break;
        case 2: v.text = QStringLiteral("Žluť    "); break;
        // A date travels as its Julian day number in number.
        case 3: v.type = DbfValueType::Date; v.number = double(QDate(2011, 3, 5).toJulianDay()); break;
        case 4: v.type = DbfValueType::Numeric; v.number = -1.5; break;
        }
        return v;
    }
    bool deleted() const override { return false; }
};

// Parses without a file name and evaluates against a fresh Source on every call.
DbfValue eval(const char* text)
{
    return DbfExpression::parse(QString::fromUtf8(text), kFields).evaluate(Source());
}

}  // namespace

TEST(DbfExpression, KeyExpressionsGiveDbaseTextsAndLengths)
{
    struct Case {
        const char* expression;
        const char* text;
        int length;
    };
    // length() is the declared width, not the text's length. STR(ID,1) cannot fit 42 in one
    // character and gives "*". TRIM(NAZEV)+"|" gives five characters but keeps length 8+1=9.
    // NAZEV-'x' moves NAZEV's four trailing blanks after the x.
    const Case cases[] = {
        {"str(ID,10)+str(ITEM,4)", "        42   7", 14},
        {"STR(X,8,2)", "   -1.50", 8},
        {"Str(ID)", "        42", 10},
        {"STR(ID,1)", "*", 1},  // too wide for its width
        {"upper(NAZEV)", "ŽLUŤ    ", 8},
        {"SUBSTR(NAZEV,2,3)", "luť", 3},
        {"TRIM(NAZEV)+\"|\"", "Žluť|", 9},
        {"NAZEV-'x'", "Žluťx    ", 9},
        {"DTOS(D)", "20110305", 8},
        {"LEFT(NAZEV,2)+RIGHT('abc',1)", "Žlc", 3},
        {"IIF(ID>40,'big','sm')", "big", 3},
    };
    for (const auto& c : cases) {
        const DbfExpression e = DbfExpression::parse(QString::fromUtf8(c.expression), kFields);
        EXPECT_EQ(e.evaluate(Source()).text, QString::fromUtf8(c.text)) << c.expression;
        EXPECT_EQ(e.length(), c.length) << c.expression;
        EXPECT_EQ(e.type(), DbfValueType::Character) << c.expression;
    }
    // fields() lists the referenced columns by index: ID is 0 and NAZEV is 2.
    EXPECT_EQ(DbfExpression::parse("str(ID,10)+NAZEV", kFields).fields(), (QList<int>{0, 2}));
}

TEST(DbfExpression, ConditionsAndNumbers)
{
    struct Case {
        const char* expression;
        bool value;
    };
    const Case cases[] = {
        {"ID = 42", true},
        {"ID > 42 .OR. ITEM < 8", true},
        {".NOT. (ID = 42) .and. .T.", false},
        {"NAZEV = 'Žl'", true},  // "=" compares the right side as a prefix
        {"NAZEV == 'Žl'", false},
        {"NAZEV == 'Žluť'", true},
        {"'lu' $ NAZEV", true},
        {"ID # 41 .AND. !DELETED()", true},
        {"D >= D", true},
        {"VAL('12.5') * 2 = 25", true},
    };
    for (const auto& c : cases) {
        const DbfValue v = eval(c.expression);
        EXPECT_EQ(v.type, DbfValueType::Logical) << c.expression;
        EXPECT_EQ(v.logical, c.value) << c.expression;
    }
    // (42+7)*2 is 98; minus -1.5/3, that is minus -0.5, gives 98.5.
    EXPECT_DOUBLE_EQ(eval("(ID + ITEM) * 2 - X / 3").number, 98.5);
}

TEST(DbfExpression, ErrorsNameTheFileAndTheProblem)
{
    // Among the ways these fail to parse: empty text, an unknown name, STR of text, number plus
    // text, an unclosed parenthesis, a dangling operator, an unknown function, a memo column, an
    // unterminated string, number compared with text, and a missing argument.
    for (const char* bad : {"", "NOPE", "STR(NAZEV)", "ID+NAZEV", "UPPER(ID", "ID +", "FOO(ID)", "M", "'open",
                            "ID = 'x'", "STR(ID,999)", "SUBSTR(NAZEV)", ".NOT. ID"}) {
        try {
            DbfExpression::parse(QString::fromLatin1(bad), kFields, "T.mdx");
            ADD_FAILURE() << bad << ": no error";
        } catch (const DbfError& e) {
            EXPECT_EQ(e.kind(), DbfError::Kind::Invalid) << bad;
            EXPECT_EQ(e.fileName(), QStringLiteral("T.mdx")) << bad;
        }
    }
}
