/*
 * Checks core::CheckEnvironmentHazard against the sample database, with the adr, vety and imdg
 * tables open on their named indexes. The return value reports a water hazard and the reference
 * argument reports an environment hazard. For an unknown UN number the result is false and the
 * flag is left as it was, which the test shows by starting it at true.
 */
#include "core/environmenthazard.h"

#include "core/config.h"
#include "core/runstate.h"
#include "platform/db/ttable.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(EnvironmentHazardTest, ChemistryPhrasesUnNumbersAndTheSeaTransportRow)
{
    const QString sample = QDir::cleanPath(testutil::binPath("../sampledb")) + "/";
    auto open = [&](platform::TTable& t, const char* file, const char* index) {
        t.SetDatabaseName(sample);
        t.SetTableName(file);
        t.SetIndexName(index);
        t.Open();
    };
    platform::TTable adr, vety, imdg;
    open(adr, "adr.DBF", "CISLO");
    open(vety, "vety.dbf", "ID");
    open(imdg, "imdg.dbf", "ID");
    // The global run state is set before any lookup and is not reset afterwards.
    core::Run().RegVersionIndex = 4;
    const struct {
        const char* un;
        bool water;
        bool environment;
    } cases[] = {
        {"1203", true, true},    // listed as hazardous to the environment
        {"1005", true, true},    // R50 among its phrases
        {"3082", true, true},
        {"1090", true, false},   // water-hazard class 1 only
        {"1845", false, false},  // neither
    };
    for (const auto& c : cases) {
        bool environment = false;
        EXPECT_EQ(core::CheckEnvironmentHazard(adr, vety, imdg, environment, "CISLO", "", c.un), c.water) << c.un;
        EXPECT_EQ(environment, c.environment) << c.un;
    }
    bool untouched = true;
    EXPECT_FALSE(core::CheckEnvironmentHazard(adr, vety, imdg, untouched, "CISLO", "", "9999"));
    EXPECT_TRUE(untouched);
}
