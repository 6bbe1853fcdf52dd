/*
 * Tests `SupervisionLimit`, which picks the supervision limit from the operation codes and the
 * substance class, and `ProvisionButtonEnabled`, which decides each provision button's state from
 * the codes and a prohibition flag.
 */
#include "mainwindow/provisionbuttons.h"

#include <gtest/gtest.h>

using namespace mainwindow;

TEST(SupervisionLimit, FirstCodeWithAThresholdDecides)
{
    struct Case {
        QStringList codes;
        QString substanceClass;
        QString limit;
        bool always;
    };
    // Order matters. S8 then S21 in class 4.1 gives 2000 kg, while S21 then S8 gives no limit but
    // `always`. An empty list in class 1 still yields 50 kg, and S2 then S1 in class 3 gives
    // nothing.
    const Case cases[] = {
        {{"S2", "S20"}, "3", "10000 kg", false},
        {{"S1", "S15"}, "3", "100 kg", false},
        {{"S14"}, "2", "100 kg", false},
        {{"S8", "S21"}, "4.1", "2000 kg", false},
        {{"S21", "S8"}, "4.1", "", true},
        {{"S1"}, "1", "50 kg", false},
        {{}, "1", "50 kg", false},
        {{"S2", "S1"}, "3", "", false},
        {{}, "3", "", false},
    };
    for (const Case& c : cases) {
        const TSupervisionLimit limit = SupervisionLimit(c.codes, c.substanceClass);
        EXPECT_EQ(limit.limit, c.limit) << c.codes.join(' ').toStdString();
        EXPECT_EQ(limit.always, c.always) << c.codes.join(' ').toStdString();
    }
}

TEST(ProvisionButtonEnabled, FirstCodeOrClassSevenAndNeverWhenProhibited)
{
    TProvisionCodes codes;
    codes.substanceClass = "7";
    // Class 7 enables ZUPB even with no codes, and passing true disables it regardless.
    EXPECT_TRUE(ProvisionButtonEnabled(TProvisionButton::ZUPB, codes, false));
    EXPECT_FALSE(ProvisionButtonEnabled(TProvisionButton::ZUPB, codes, true));
    codes.substanceClass = "3";
    codes.specialPacking = {"", "BB2"};
    codes.mixedPacking = {"", "MP19"};
    // With empty first codes in class 3, ZUPB stays on while UOSB and DNV are off.
    EXPECT_TRUE(ProvisionButtonEnabled(TProvisionButton::ZUPB, codes, false));
    EXPECT_FALSE(ProvisionButtonEnabled(TProvisionButton::UOSB, codes, false));
    EXPECT_FALSE(ProvisionButtonEnabled(TProvisionButton::DNV, codes, false));
}
