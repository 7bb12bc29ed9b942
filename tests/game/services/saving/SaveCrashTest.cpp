#include <gtest/gtest.h>

#include <string>

#include "tests/game/services/ServicesFixture.h"
#include "tests/game/services/saving/SaveCrashLoop.h"

namespace {

// A child saving in a loop is killed 200 times at random moments; every fresh start afterwards reads the
// last complete save or the one just completed, never a damaged file or the initial profile. The save file
// itself holds it each time: a write cut short must leave it whole, so the backup is never needed (it hides a
// save written in place), and some kills must land inside a write for the run to show that.
TEST(SaveCrashTest, EveryStartAfterAKillReadsACompleteSave) {
    ServicesTest::TemporaryFolder folder;
    SaveCrash::Options options;
    options.Folder = folder.Path() / "data";
    options.Kills = 200;
    const SaveCrash::Result result = SaveCrash::Run(options);
    std::string failures;
    for (const std::string& failure : result.Failures) {
        failures += failure + "\n";
    }
    EXPECT_TRUE(result.Failures.empty()) << failures;
    EXPECT_EQ(result.Kills, 200);
    EXPECT_GT(result.HighestSave, 0) << "no child completed a save: the kills test nothing";
    EXPECT_GT(result.AcknowledgedSaves, 0);
    EXPECT_GT(result.KilledInsideAWrite, 0) << "no kill landed inside a write: the kills test nothing";
    EXPECT_EQ(result.ReadFromBackup, 0) << "a start found the save file damaged and needed the backup";
}

}  // namespace
