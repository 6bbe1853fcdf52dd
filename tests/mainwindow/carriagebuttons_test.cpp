/*
 * These tests check the functions behind the carriage buttons. They cover splitting the tank, bulk
 * and limited-quantity columns into codes, the carriage forms an entry allows, packing instruction
 * captions, vehicle type buttons, which buttons are enabled, and lookups in the sample P15,
 * ZkusTlak and zu tables. Most cases fill a TProvisionCodes and compare the result with an
 * aggregate. Texts go through keyText, which puts brackets around each key, so the expected
 * strings show where each key lands.
 */
#include "mainwindow/carriagebuttons.h"

#include "tests/support/sampledb.h"

#include "platform/db/ttable.h"

#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

// The key itself stands for its text, so the tests see which text goes where.
QString keyText(const QString& key)
{
    // "SWithoutLimit" comes back as "[SWithoutLimit]".
    return "[" + key + "]";
}

}  // namespace

TEST(CarriageCodes, ColumnsTenAndSeven)
{
    // The part in parentheses is dropped and the rest is split on spaces: "T4 (M) BK2" gives T4
    // and BK2. An empty column gives no codes.
    EXPECT_EQ(PortableTankCodes("T50 (M)"), QStringList{"T50"});
    EXPECT_EQ(PortableTankCodes("T4 (M) BK2"), (QStringList{"T4", "BK2"}));
    EXPECT_EQ(PortableTankCodes(""), QStringList{});
    EXPECT_TRUE(NamesBulkContainer("T4 BK2", "BK2"));
    EXPECT_FALSE(NamesBulkContainer("T4 BK2", "BK1"));
    // Codes are matched as whole words, so "BK10" does not name BK1.
    EXPECT_FALSE(NamesBulkContainer("BK10", "BK1"));

    // expand replaces the "{--SKg--}" placeholder with "kg".
    const auto expand = [](const QString& value) { return QString(value).replace("{--SKg--}", "kg"); };
    // With 3, the value is trimmed and split into LQ4 and LQ7. With 4, the next line keeps " 5
    // {--SKg--} " as one trimmed, expanded item.
    EXPECT_EQ(LimitedQuantityCodes(" LQ4 LQ7 ", 3, expand), (QStringList{"LQ4", "LQ7"}));
    EXPECT_EQ(LimitedQuantityCodes(" 5 {--SKg--} ", 4, expand), QStringList{"5 kg"});
}

TEST(CarriageForms, BoxesOfTheEntry)
{
    struct Case {
        const char* name;
        QStringList packing;
        QStringList bulk;
        bool bk2;
        QStringList tanks;
        QStringList portable;
        QString substanceClass;
        QString hazard;
        bool prohibited;
        // The expected forms are five flags in the aggregate's own order.
        TCarriageForms forms;
    };
    // The two "R tank" rows differ only in class and give a different last flag. The prohibited
    // row expects a default TCarriageForms, whatever its codes hold.
    const Case cases[] = {
        {"petrol", {"P001", "IBC02"}, {}, false, {"LGBF"}, {"T4"}, "3", "33", false, {true, false, true, true, false}},
        {"bulk codes", {}, {"VV1"}, false, {}, {}, "9", "90", false, {false, true, false, false, false}},
        {"BK2 alone", {}, {}, true, {}, {"BK2"}, "9", "90", false, {false, true, false, true, false}},
        {"battery gas", {"P200"}, {}, false, {"PxBN(M)"}, {"T50"}, "2", "268", false, {true, false, true, true, true}},
        {"R tank of class 3 with 22", {}, {}, false, {"RxBN(M)"}, {}, "3", "223", false, {false, false, true, false, false}},
        {"R tank of class 2", {}, {}, false, {"RxBN(M)"}, {}, "2", "223", false, {false, false, true, false, true}},
        {"prohibited", {"P001"}, {"VV1"}, true, {"PxBN(M)"}, {"T4"}, "2", "268", true, {}},
    };
    for (const Case& c : cases) {
        TProvisionCodes codes;
        codes.packingInstructions = c.packing;
        codes.bulkCarriage = c.bulk;
        codes.bk2 = c.bk2;
        codes.tanks = c.tanks;
        codes.portableTanks = c.portable;
        codes.substanceClass = c.substanceClass;
        codes.hazardNumber = c.hazard;
        // The row's name goes with a failure, so the failing case is named.
        EXPECT_EQ(CarriageForms(codes, c.prohibited), c.forms) << c.name;
    }
}

TEST(PackingInstructionButton, CaptionByPrefixAndClassSeven)
{
    // "PR1" and "P001" both start with P but get different keys, so PR is told apart from a plain
    // P. An unknown prefix, or no code, gives an empty key.
    const std::pair<const char*, const char*> captions[] = {
        {"IBC02", "SBigCasesForFreeMatter"}, {"PR1", "SPressCases"}, {"LP01", "SBigCases"},
        {"R001", "STinCases"}, {"P001", "SCasesAndContainers"}, {"X1", ""}, {"", ""},
    };
    for (const auto& [code, key] : captions)
        EXPECT_EQ(PackingInstructionCaptionKey(code), key) << code;

    TProvisionCodes petrol;
    petrol.substanceClass = "3";
    petrol.packingInstructions = {"P001", "IBC02", "R001"};
    // Index 1 picks the second instruction, IBC02, with its caption key, an empty third field, and
    // enabled.
    EXPECT_EQ(PackingInstructionButton(petrol, 1, false), (TPackingButton{"SBigCasesForFreeMatter", "IBC02", "", true}));
    // Index 3 is past the three codes and gives an empty, disabled button.
    EXPECT_EQ(PackingInstructionButton(petrol, 3, false), (TPackingButton{"", "", "", false}));
    // The third argument set to true disables even an index that exists.
    EXPECT_FALSE(PackingInstructionButton(petrol, 0, true).enabled);

    TProvisionCodes radioactive;
    radioactive.substanceClass = "7";
    radioactive.packingInstructions = {"P999"};
    // Under class 7 the listed instruction P999 is ignored: the first two buttons show the fixed
    // references 2.2.7 and 4.1.9 under SViz, and the third is a default button.
    EXPECT_EQ(PackingInstructionButton(radioactive, 0, false), (TPackingButton{"SViz", "2.2.7", "2.2.7", true}));
    EXPECT_EQ(PackingInstructionButton(radioactive, 1, false), (TPackingButton{"SViz", "4.1.9", "4.1.9", true}));
    EXPECT_EQ(PackingInstructionButton(radioactive, 2, false), TPackingButton{});
}

TEST(UnderLimit, GlyphHintAndLimitOfTheCategory)
{
    EXPECT_EQ(UnderLimitGlyph("0081", "20"), "50");
    EXPECT_EQ(UnderLimitGlyph("1017", "20"), "50");
    EXPECT_EQ(UnderLimitGlyph("1203", "333"), "333");

    auto p15 = testutil::openSampleTable("P15.dbf");
    p15->SetIndexName("ID");
    // With "RID" as the last argument the hint uses the SStintHintRID key. The row's limit, 333,
    // appears both at the end of the hint and in limit.
    const TUnderLimit petrol = ReadUnderLimit(*p15, "2011", "2", "EN", "RID", keyText);
    EXPECT_EQ(petrol.hint, "<b>[SStintHintRID]</b><br> - Maximum total quantity per transport unit 333");
    EXPECT_EQ(petrol.limit, "333");
    EXPECT_EQ(ReadUnderLimit(*p15, "2011", "4", "CZ", "", keyText).limit, "[SWithoutLimit]");
    // The table carries no French texts: the line stays, without its text.
    EXPECT_EQ(ReadUnderLimit(*p15, "2009", "1", "FR", "", keyText).hint, "<b>[SStintHint]</b><br> - ");
    const TUnderLimit none = ReadUnderLimit(*p15, "2011", "", "CZ", "", keyText);
    // With no category, both the hint and the limit are empty.
    EXPECT_TRUE(none.hint.isEmpty() && none.limit.isEmpty());
    EXPECT_TRUE(ReadUnderLimit(*p15, "2011", "7", "CZ", "", keyText).hint.isEmpty());
}

TEST(ExceptedQuantityHint, LimitsOrNotPermitted)
{
    // With E0 both lines show SVynMnoNA where numbers would be. With E2 they show 30 and 500 in
    // bold. Each line ends with <br>.
    EXPECT_EQ(ExceptedQuantityHint("E0", keyText),
              "[SVynMnoVnitrni]: <b>[SVynMnoNA]</b> [SVynMnoVnitrniPozn]<br>"
              "[SVynMnoVnejsi]: <b>[SVynMnoNA]</b> [SVynMnoVnejsiPozn]<br>");
    EXPECT_EQ(ExceptedQuantityHint("E2", keyText),
              "[SVynMnoVnitrni]: <b>30</b> [SVynMnoVnitrniPozn]<br>[SVynMnoVnejsi]: <b>500</b> [SVynMnoVnejsiPozn]<br>");
}

TEST(VehicleTypeButtons, BulkContainersOrExplosivesOnRoadOnly)
{
    TProvisionCodes bulk;
    bulk.bk2 = true;
    auto buttons = VehicleTypeButtons(bulk, false, 0);
    // The last field is visibility: bk2 shows only the BK2 button.
    EXPECT_EQ(buttons[0], (TVehicleTypeButton{"SCarBK1", "BK1", "SBK1", false}));
    EXPECT_EQ(buttons[1], (TVehicleTypeButton{"SCarBK1", "BK2", "SBK2", true}));

    TProvisionCodes explosive;
    explosive.v2 = true;
    buttons = VehicleTypeButtons(explosive, false, 0);
    EXPECT_EQ(buttons[0], (TVehicleTypeButton{"SCarEXII", "EX/II", "SEXII", true}));
    EXPECT_EQ(buttons[1], (TVehicleTypeButton{"SCarEXIII", "EX/III", "SEXIII", true}));
    // The third argument set to 1 hides EX/II; the second argument set to true hides EX/III.
    EXPECT_FALSE(VehicleTypeButtons(explosive, false, 1)[0].visible);
    EXPECT_FALSE(VehicleTypeButtons(explosive, true, 0)[1].visible);

    TProvisionCodes tankEx;
    tankEx.tankVehicleCode = "EX";
    // A tank vehicle code of "EX" also shows the first button. Empty codes show none.
    EXPECT_TRUE(VehicleTypeButtons(tankEx, false, 0)[0].visible);
    EXPECT_FALSE(VehicleTypeButtons(TProvisionCodes{}, false, 0)[0].visible);

    EXPECT_EQ(VehicleTypeCode("EX"), "");
    EXPECT_EQ(VehicleTypeCode("FL"), "FL");
    const std::pair<const char*, QStringList> hints[] = {
        {"EX/III", {"SEXII"}}, {"FL", {"SFL1", "SFL2"}}, {"OX", {"SOX"}}, {"AT", {"SAT1", "SAT2"}}, {"", {}},
    };
    for (const auto& [code, keys] : hints)
        EXPECT_EQ(VehicleTypeHintKeys(code), keys) << code;
}

TEST(CarriageButtonEnabled, ByTheEntryAndNeverWhenProhibited)
{
    TProvisionCodes codes;
    // The only limited-quantity code is empty, and OmezMnoz is expected to stay disabled.
    codes.lqCodes = {""};
    codes.tanks = {"PxBN(M)"};
    codes.transportCategory = "1";
    EXPECT_FALSE(CarriageButtonEnabled(TCarriageButton::OmezMnoz, codes, false, 0));
    EXPECT_TRUE(CarriageButtonEnabled(TCarriageButton::KC1, codes, false, 0));
    EXPECT_FALSE(CarriageButtonEnabled(TCarriageButton::KC2, codes, false, 0));
    EXPECT_TRUE(CarriageButtonEnabled(TCarriageButton::PodMno, codes, false, 0));
    EXPECT_FALSE(CarriageButtonEnabled(TCarriageButton::Tunnel, codes, false, 0));
    EXPECT_TRUE(CarriageButtonEnabled(TCarriageButton::NVMVU, codes, false, 0));
    EXPECT_FALSE(CarriageButtonEnabled(TCarriageButton::NVMZSN, codes, false, 0));
    // NVMZSN depends on the last argument: off with 0, on with 1.
    EXPECT_TRUE(CarriageButtonEnabled(TCarriageButton::NVMZSN, codes, false, 1));
    for (TCarriageButton button : {TCarriageButton::KC1, TCarriageButton::PodMno, TCarriageButton::Vybava})
        EXPECT_FALSE(CarriageButtonEnabled(button, codes, true, 1));
}

TEST(CarriageLookups, TestPressuresAndTunnelHint)
{
    auto zkusTlak = testutil::openSampleTable("ZkusTlak.dbf");
    zkusTlak->SetIndexName("ID");
    // The lookup is by version, UN number and language. Another UN number or version 2007 finds
    // nothing.
    EXPECT_TRUE(HasTestPressures(*zkusTlak, "2011", "1005", "PL"));
    EXPECT_FALSE(HasTestPressures(*zkusTlak, "2011", "1203", "CZ"));
    EXPECT_FALSE(HasTestPressures(*zkusTlak, "2007", "1005", "CZ"));

    auto zu = testutil::openSampleTable("zu.dbf");
    zu->SetIndexName("ID");
    // The hint starts with the zu row's Czech text and ends with the click line. An unknown code
    // or an empty code gives an empty string.
    const QString hint = TunnelHint(*zu, "2011", "(D/E)", "CZ", keyText);
    EXPECT_TRUE(hint.startsWith("Přeprava v cisternách")) << hint.toStdString();
    EXPECT_TRUE(hint.endsWith("<br><center><i>[SClickForMoreInfo]</i></center>")) << hint.toStdString();
    EXPECT_EQ(TunnelHint(*zu, "2011", "(X)", "CZ", keyText), "");
    EXPECT_EQ(TunnelHint(*zu, "2011", "", "CZ", keyText), "");
}
