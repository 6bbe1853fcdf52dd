/*
 * Checks the newer protocol editor. Each kind of entry must survive a save and reload: line edits,
 * date and time edits, memo, and check boxes. A new protocol left without saving leaves only a
 * blank row, and grouped check boxes keep one ticked. Lookups suggest earlier protocols and check
 * lists and fill their details, and Word export stays disabled. Names and plates with quotes,
 * apostrophes, semicolons and double dashes pass through the lookups and the tables.
 */
#include "checks/protocol2012.h"

#include "checks/protlookups.h"
#include "checks/protstorage.h"
#include "controls/dateedit.h"
#include "controls/sqlfindedit.h"
#include "controls/suggestionquery.h"
#include "controls/timeedit.h"
#include "core/runstate.h"
#include "tests/checks/protdatabase.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace checks;

namespace {

const QString kName = "Novák \"Trans\" O'Neil; --";
const QString kPlate = "1A2--34'";

class Protocol2012Test : public prottest::ProtDatabaseTest {
protected:
    // The lookup and query tables are pointed at the test folder, since lookups run their queries
    // there.
    void SetUp() override
    {
        ProtDatabaseTest::SetUp();
        dm.taProtDopr.SetDatabaseName(core::Run().DatabaseDir);
        dm.taQuery.SetDatabaseName(core::Run().DatabaseDir);
    }
    // load 0 starts a new protocol, which already appends its row; any other value loads that id.
    std::unique_ptr<TfrmProtocol2012> form(int load = 0)
    {
        auto f = std::make_unique<TfrmProtocol2012>(dm, dmNL, TProtocolSettings{"CZ", {}});
        load ? f->LoadProtocol(load) : f->NewProtocol();
        return f;
    }
    // These helpers give null when the key's entry is another kind of widget.
    static QLineEdit* edit(TfrmProtocol2012& f, const QString& key) { return qobject_cast<QLineEdit*>(f.Entry(key)); }
    static QCheckBox* check(TfrmProtocol2012& f, const QString& key) { return qobject_cast<QCheckBox*>(f.Entry(key)); }
    static QPlainTextEdit* memo(TfrmProtocol2012& f, const QString& key)
    {
        return qobject_cast<QPlainTextEdit*>(f.Entry(key));
    }
    // A saved protocol holding the pairs.
    int stored(const std::vector<std::pair<QString, QString>>& values)
    {
        auto f = form();
        for (const auto& [key, value] : values)
            edit(*f, key)->setText(value);
        EXPECT_TRUE(f->SaveProtocol());
        return f->ProtocolID;
    }
};

TEST_F(Protocol2012Test, EveryKindOfEntryComesBackAfterASave)
{
    const QString findings = QString("Řidič neměl záznamové listy.\n").repeated(12);
    int id = 0;
    {
        auto f = form();
        // The id exists before saving, as the new protocol's row is already appended.
        id = f->ProtocolID;
        edit(*f, "CISLO_JEDNACI")->setText("ČJ-12/2012");
        edit(*f, "CARRIER")->setText(kName);
        edit(*f, "CAR_LICPLATE")->setText(kPlate);
        edit(*f, "PLACE")->setText("Brno, D1");
        core::TDate day;
        day.SetText("03.05.2012");
        static_cast<controls::TDateEdit*>(f->Entry("DAY"))->SetFirstDate(day);
        core::TTime hours;
        hours.SetText("14:30");
        static_cast<controls::TTimeEdit*>(f->Entry("HOURS"))->SetFirstTime(hours);
        memo(*f, "OTHERS")->setPlainText(findings);
        check(*f, "LABEL_6_1")->setChecked(true);
        // Clicking MEZINARODNI leaves VNITROSTATNI, its group partner, unticked after reload.
        check(*f, "MEZINARODNI")->click();
        ASSERT_TRUE(f->SaveProtocol());
    }
    auto f = form(id);
    EXPECT_EQ(edit(*f, "CISLO_JEDNACI")->text(), "ČJ-12/2012");
    EXPECT_EQ(edit(*f, "CARRIER")->text(), kName);
    EXPECT_EQ(edit(*f, "CAR_LICPLATE")->text(), kPlate);
    core::TDate day;
    day.SetText("03.05.2012");
    // Compared through TDate and TTime text, so the expected format is whatever those types
    // produce.
    EXPECT_EQ(static_cast<controls::TDateEdit*>(f->Entry("DAY"))->Text(), day.GetText());
    core::TTime hours;
    hours.SetText("14:30");
    EXPECT_EQ(static_cast<controls::TTimeEdit*>(f->Entry("HOURS"))->Text(), hours.GetText());
    EXPECT_EQ(memo(*f, "OTHERS")->toPlainText(), findings);
    EXPECT_TRUE(check(*f, "LABEL_6_1")->isChecked());
    EXPECT_TRUE(check(*f, "MEZINARODNI")->isChecked());
    EXPECT_FALSE(check(*f, "VNITROSTATNI")->isChecked());
    EXPECT_TRUE(edit(*f, "DRIVER")->text().isEmpty());
    // The date comes back in dbfread's ISO form and VERSION reads 2012.
    EXPECT_EQ(dbfRows("prot.dbf", {"ID", "PLACE", "DATE", "LICPLATE", "VERSION"}),
              QStringList{QString("%1|Brno, D1|2012-05-03|%2|2012").arg(id).arg(kPlate)});
}

TEST_F(Protocol2012Test, ANewProtocolLeftWithoutSavingStaysEmpty)
{
    {
        auto f = form();
        edit(*f, "PLACE")->setText("Praha");
        // Leaving with btnZpet keeps the appended row blank (no place, date None) and writes no
        // values.
        f->btnZpet->click();
    }
    EXPECT_EQ(dbfRows("prot.dbf", {"ID", "PLACE", "DATE", "LICPLATE", "VERSION"}), QStringList{"1||None||2012"});
    EXPECT_TRUE(dbfRows("prot_values.dbf", {"ID"}).isEmpty());
}

TEST_F(Protocol2012Test, AClickLeavesOnlyTheClickedBoxOfItsGroupTicked)
{
    auto f = form();
    // The second click on DIGITALNI keeps it ticked, and ANALOGOVY is cleared by the first.
    check(*f, "ANALOGOVY")->click();
    check(*f, "DIGITALNI")->click();
    check(*f, "DIGITALNI")->click();
    EXPECT_FALSE(check(*f, "ANALOGOVY")->isChecked());
    EXPECT_TRUE(check(*f, "DIGITALNI")->isChecked());
    EXPECT_FALSE(check(*f, "NEVYBAVENO")->isChecked());
    // Boxes outside the groups tick and untick freely.
    check(*f, "LABEL_1_1")->click();
    check(*f, "LABEL_1_1")->click();
    EXPECT_FALSE(check(*f, "LABEL_1_1")->isChecked());
}

TEST_F(Protocol2012Test, LookUpsOfferEarlierEntriesAndFillTheirDetails)
{
    const int earlier = stored({{"CARRIER", kName}, {"CARRIER_PLACE", "Brno"}, {"DRIVER", "Jan O'Hara"},
                                {"DRIVER_ADDRESS", "Zlín"}, {"CHECK_EXECUTOR", "Petr Malý"}, {"SOD", "123-45"},
                                {"CAR_LICPLATE", kPlate}, {"CAR_COUNTRY", "CZ"}, {"ORDERER", "Odběratel \"A\""}});
    // A check list row with id 7 is written directly, to be offered as carrier "C7".
    dmNL.taChL.Append();
    dmNL.taChL.FieldByName("ID")->SetAsInteger(7);
    dmNL.taChL.FieldByName("TRA_NAME")->SetAsString("Nováková s.r.o.");
    dmNL.taChL.FieldByName("TRA_ADD")->SetAsString("Ostrava");
    dmNL.taChL.FieldByName("TRA_ICO")->SetAsString("12345678");
    dmNL.taChL.Post();

    const struct {
        const char* key;
        const char* typed;
        // Carriers from protocols come back as P<id> and from check lists as C<id>; "nov" matches
        // both. Check executors carry a bare id, orderers only the name, and "x" finds no place.
        QStringList entries;
    } cases[] = {{"CARRIER", "nov", {QString("P%1=%2").arg(earlier).arg(kName), "C7=Nováková s.r.o."}},
                 {"DRIVER", "jan o'", {QString("P%1=Jan O'Hara").arg(earlier)}},
                 {"CHECK_EXECUTOR2", "pe", {QString("%1=Petr Malý").arg(earlier)}},
                 {"ORDERER", "odb", {"Odběratel \"A\""}},
                 {"PLACE", "x", {}}};
    for (const auto& c : cases) {
        // Dereferenced without a check; each key listed must have a lookup.
        const TProtocolLookup l = *ProtocolLookup(c.key);
        controls::runSuggestionQuery(dm.taProtDopr, l.query, c.typed);
        QStringList entries;
        if (const auto found = controls::collectSuggestions(dm.taProtDopr, l.fieldName, l.fieldValue, l.fieldAdditional))
            for (const controls::Suggestion& s : found->entries)
                entries << s.entry;
        // Closed so the next query starts from a closed table.
        dm.taProtDopr.Close();
        EXPECT_EQ(entries, c.entries) << c.key;
    }

    auto f = form();
    // The stale value shows that a selection overwrites fields even with an empty value.
    edit(*f, "CARRIER_ICO")->setText("stale");
    f->edCarrierSelect(QString("P%1").arg(earlier));
    EXPECT_EQ(edit(*f, "CARRIER_PLACE")->text(), "Brno");
    EXPECT_EQ(edit(*f, "CARRIER_ICO")->text(), "");  // that protocol had none
    f->edCarrierSelect("C7");
    EXPECT_EQ(edit(*f, "CARRIER_PLACE")->text(), "Ostrava");
    EXPECT_EQ(edit(*f, "CARRIER_ICO")->text(), "12345678");
    // An unknown check list id leaves the fields as they were.
    f->edCarrierSelect("C99");  // no such check list
    EXPECT_EQ(edit(*f, "CARRIER_ICO")->text(), "12345678");
    // The number picks the numbered set of fields: 2 fills DRIVER2_ADDRESS and 3 fills SOD3.
    f->edDriverSelect(QString("P%1").arg(earlier), 2);
    EXPECT_EQ(edit(*f, "DRIVER2_ADDRESS")->text(), "Zlín");
    f->edCheckExecutorSelect(QString::number(earlier), 3);
    EXPECT_EQ(edit(*f, "SOD3")->text(), "123-45");
    edit(*f, "CAR_LICPLATE")->setText(kPlate);
    edit(*f, "CAR_YEAR")->setText("stale");
    // Leaving the plate field fills car details from the earlier protocol with the same plate,
    // clearing CAR_YEAR.
    f->edCarLicplateExit();
    EXPECT_EQ(edit(*f, "CAR_COUNTRY")->text(), "CZ");
    EXPECT_EQ(edit(*f, "CAR_YEAR")->text(), "");
}

TEST_F(Protocol2012Test, TheWordExportStaysDisabledUntilItExists)
{
    auto f = form();
    EXPECT_FALSE(f->btnWord->isEnabled());
}

}  // namespace
