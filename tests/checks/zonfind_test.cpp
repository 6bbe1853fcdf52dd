#include "checks/zonfind.h"

#include "platform/db/tfield.h"
#include "tests/checks/zonfixture.h"

#include <QTableView>
#include <QTest>

using namespace checks;
using namespace zontest;

namespace {

class ZONFindTest : public ZONDatabaseTest {
protected:
    std::unique_ptr<TfrmZONFind> picker()
    {
        auto form = std::make_unique<TfrmZONFind>(dm, settings);
        form->SetLanguage("CZ");
        form->Clock = [this] { return now; };
        return form;
    }
    QString entry()
    {
        return dm.taADR.FieldByName("VERSION")->AsString().trimmed() + "/" + dm.taADR.FieldByName("CISLO")->AsString() +
               "/" + dm.taADR.FieldByName("NR")->AsString().trimmed();
    }
    void type(TfrmZONFind& form, const QString& keys, qint64 step = 100)
    {
        for (const QChar key : keys) {
            form.TypeKey(key);
            now += step;
        }
    }
    qint64 now = 10000;
};

}  // namespace

// Both sample years: the typed number lands on that year's entry, not on the year's first row.
TEST_F(ZONFindTest, TypedNumbersFindTheEntryOfTheYearInUse)
{
    for (const int year : {2009, 2011}) {
        useYear(year);
        const QString y = QString::number(year);
        auto form = picker();
        type(*form, "1203");
        EXPECT_EQ(entry(), y + "/1203/") << year;
        now += 1000;
        type(*form, "1202");
        EXPECT_EQ(entry(), y + "/1202/") << year;
        // The grid shows the row the cursor is on; the next row holds the entry with suffix 1.
        const int row = form->DBGrid1->currentIndex().row();
        form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(row + 1, 0));
        EXPECT_EQ(entry(), y + "/1202/1") << year;
        EXPECT_TRUE(form->SearchNumber("1202"));
        EXPECT_EQ(entry(), y + "/1202/") << year;
    }
}

TEST_F(ZONFindTest, APauseOrALetterStartsANewSearch)
{
    auto form = picker();
    type(*form, "1", 1000);
    type(*form, "2", 1000);
    EXPECT_TRUE(dm.taADR.FieldByName("CISLO")->AsString().startsWith("2"));
    type(*form, "1202");
    EXPECT_EQ(entry(), "2011/1202/");
    // A letter switches to the names; digits after it start again from the first digit.
    type(*form, "A");
    EXPECT_EQ(dm.taADR.IndexName(), "NAZEV_CZ");
    type(*form, "1203");
    EXPECT_EQ(entry(), "2011/1203/");
}

TEST_F(ZONFindTest, ANumberTheYearLacksIsReportedAndTheDialogStays)
{
    auto form = picker();
    messages.clear();
    EXPECT_FALSE(form->SearchNumber("9999"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Toto UN číslo není v seznamu nebezpečných věcí zvoleného roku.");
    EXPECT_FALSE(form->isHidden() && form->result() == QDialog::Accepted);
    // The grid follows a key typed into it, and shows the deciphered names.
    form->show();
    QTest::keyClicks(form->DBGrid1, "1203");
    EXPECT_EQ(dm.taADR.FieldByName("CISLO")->AsString(), "1203");
    const QString name = form->DBGrid1->model()->index(form->DBGrid1->currentIndex().row(), 1).data().toString();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.endsWith("="));
}
