/*
 * Feeds hand-written save files to the save service and checks how the saved amounts reach the
 * currency assets. Each test writes save.kd before StartService, which reads it, and then runs
 * frames, because the restore may go on after the start. Entries are restored in file order, so
 * one that cannot be found ends the restore and one still loading holds up those after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/services/saving/SaveServiceFixture.h"

namespace {

using namespace ServicesTest;

// The entries are comma-separated JSON objects without the surrounding brackets; an empty string
// gives an empty list.
std::string ProfileWithCurrencies(const std::string& entries) {
    return R"({"Player":{"CompletedLevels":1,"Currencies":[)" + entries + "]}}";
}

class CurrencyRestoreTest : public SaveServiceFixture {};

TEST_F(CurrencyRestoreTest, SavedAmountsReachTheVeryCurrenciesInUse) {
    WriteText(
        DataFile("save.kd"),
        ProfileWithCurrencies(R"({"CurrencyGuid":"coins","Amount":7},{"CurrencyGuid":"gems","Amount":-3})"));
    UseInGame({"coins", "gems"});
    std::vector<int> gemsChanges;
    // Must be subscribed before the service starts, or the restored value could be missed. The
    // start count 5 becomes 0 for the saved -3, which is raised once.
    currencies.UseInGame[1]->CountChanged.SubscribeForever(
        [&](int amount) { gemsChanges.push_back(amount); });
    StartService();
    Frames(2);
    EXPECT_EQ(currencies.UseInGame[0]->Amount(), 7);
    EXPECT_EQ(currencies.UseInGame[1]->Amount(), 0);  // clamped
    EXPECT_EQ(gemsChanges, (std::vector<int>{0}));
    EXPECT_FALSE(service->IsRestoringCurrencies());
}

TEST_F(CurrencyRestoreTest, AnUnknownIdentifierStopsTheRestoreThere) {
    WriteText(
        DataFile("save.kd"),
        ProfileWithCurrencies(R"({"CurrencyGuid":"coins","Amount":7},{"CurrencyGuid":"nope","Amount":1},)"
                              R"({"CurrencyGuid":"gems","Amount":9})"));
    UseInGame({"coins", "gems"});
    StartService();
    Frames(3);
    EXPECT_EQ(CurrencyOf("coins").Amount(), 7);
    EXPECT_EQ(CurrencyOf("gems").Amount(), 5);  // its start count: the restore stopped before it
    // One line naming the file and the entry.
    EXPECT_EQ(
        log->Texts(Engine::LogLevel::Error),
        std::vector<std::string>{"Failed to restore the saved currency " + DataFile("save.kd").string() +
                                 ": $.Player.Currencies[1].CurrencyGuid: no asset or object template "
                                 "has the identifier \"nope\""});
    EXPECT_FALSE(service->IsRestoringCurrencies());
}

TEST_F(CurrencyRestoreTest, AnEntryNoLongerInUseIsRestoredButDroppedAtTheNextSave) {
    WriteText(
        DataFile("save.kd"),
        ProfileWithCurrencies(R"({"CurrencyGuid":"gems","Amount":8},{"CurrencyGuid":"coins","Amount":2})"));
    // UseInGame decides what is written, not what is restored: gems still receives its 8, but the
    // next save lists coins alone.
    UseInGame({"coins"});
    StartService();
    Frames(2);
    EXPECT_EQ(CurrencyOf("gems").Amount(), 8);
    service->SaveAll();
    EXPECT_NE(ReadText(DataFile("save.kd")).find(R"("Currencies":[{"CurrencyGuid":"coins","Amount":2}])"),
              std::string::npos);
}

TEST_F(CurrencyRestoreTest, ASaveDuringTheRestoreKeepsTheAmountsNotRestoredYet) {
    // "debt" is not loaded by anyone yet, so its lookup completes on the next frame and the restore of the
    // entries after it waits until then.
    WriteText(
        DataFile("save.kd"),
        ProfileWithCurrencies(R"({"CurrencyGuid":"debt","Amount":2},{"CurrencyGuid":"gems","Amount":9},)"
                              R"({"CurrencyGuid":"coins","Amount":4})"));
    UseInGame({"coins", "gems"});
    StartService();
    // An assertion that stops the test, since a restore already finished here would leave nothing
    // for the save below to prove.
    ASSERT_TRUE(service->IsRestoringCurrencies());
    EXPECT_EQ(CurrencyOf("gems").Amount(), 5);
    service->SaveAll();  // sent to the background in the first moment
    // The list follows UseInGame, not the order of the file, and debt is left out because it is
    // not in use. The amounts come from the entries still waiting: gems is written as 9 although
    // the asset holds 5 at this moment.
    EXPECT_NE(
        ReadText(DataFile("save.kd"))
            .find(R"("Currencies":[{"CurrencyGuid":"coins","Amount":4},{"CurrencyGuid":"gems","Amount":9}])"),
        std::string::npos);
    Frames(2);
    EXPECT_FALSE(service->IsRestoringCurrencies());
    // The save in between must not cut the restore short: even debt, which that save dropped from
    // the file, gets its loaded amount.
    EXPECT_EQ(CurrencyOf("debt").Amount(), 2);
    EXPECT_EQ(CurrencyOf("gems").Amount(), 9);
    EXPECT_EQ(CurrencyOf("coins").Amount(), 4);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
