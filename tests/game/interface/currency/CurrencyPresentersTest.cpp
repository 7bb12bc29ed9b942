/*
 * Drives a wallet and a gain frame by frame against one shared currency, checking the texts they
 * show and the amounts that arrive. A gain works through two separate counts: the spread lowers
 * the source text, and the attract phase, which starts later, raises the currency. The fixture
 * records both sides, credits through its own subscription and texts by polling in RunGain, so a
 * test can compare whole sequences instead of end values. Init comes before the first Play because
 * it sets the amount both phases work through.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/data/Json.h"
#include "engine/ui/Image.h"
#include "game/interface/currency/CurrencyGainPresenter.h"
#include "game/interface/currency/CurrencyPresenter.h"
#include "game/services/currencies/Currency.h"
#include "tests/game/interface/InterfaceFixture.h"

namespace Kelvadon::Utils::UI {
namespace {

using Core::CurrencySystem::Currency;

// The presenters of tests/game/interface/content/currency on the gems currency (start count 7): a wallet
// with a stepping counter, and a gain whose counter shows its target at once, spread delay 0.5 s, attract
// delay 1 s, 1 s over 10 ticks.
class CurrencyPresentersTest : public InterfaceTest::InterfaceFixture {
protected:
    CurrencyPresentersTest()
        : presenters(Spawn("test-currency-presenters")),
          gems(database.LoadAsset<Currency>("test-gems")),
          gain(At<CurrencyGainPresenter>(presenters, "Gain")) {
        gems.CountChanged.SubscribeForever([this](int amount) { credited.push_back(amount); });
    }

    // Runs frames until the gain has spread and credited everything, recording each new source text.
    void RunGain(int frameLimit = 240) {
        // Kept as a copy, so the text shown at the start is not recorded: after Init(100) the
        // first entry is "89".
        std::string last = TextAt(presenters, "Gain/Source");
        // Both counts must reach 0, because the spread runs ahead of the credits. Reaching the
        // frame limit ends the loop without a failure, so the caller's expectations have to notice
        // an unfinished gain.
        for (int i = 0;
             i < frameLimit && (gain.RemainingSpreadCount() != 0 || gain.RemainingAttractCount() != 0); ++i) {
            Frames(1);
            const std::string& now = TextAt(presenters, "Gain/Source");
            if (now != last) {
                spread.push_back(now);
                last = now;
            }
        }
    }

    // The credited steps: each change of the amount since `from`.
    std::vector<int> Steps(int from) const {
        // `from` moves along with the amounts: credited {18, 29} with from = 7 gives {11, 11}.
        std::vector<int> steps;
        for (int amount : credited) {
            steps.push_back(amount - from);
            from = amount;
        }
        return steps;
    }

    // Must stay declared before `gain`, whose initialiser looks it up below this object; members
    // are initialised in declaration order.
    Engine::SceneObject& presenters;
    Currency& gems;
    CurrencyGainPresenter& gain;
    std::vector<int> credited;
    std::vector<std::string> spread;
};

TEST_F(CurrencyPresentersTest, WalletShowsTheIconAndFollowsTheAmount) {
    EXPECT_EQ(At<Engine::Image>(presenters, "Wallet/Icon").Sprite(),
              &database.LoadAsset<Engine::Sprite>("test-gem-icon"));
    Frames(1);
    EXPECT_EQ(TextAt(presenters, "Wallet/Amount"), "7") << "shown at once when it starts";
    // From 7 to 10 takes three steps: 8 shows within this call, and the two frames below bring the
    // other two.
    gems.SetAmount(10);
    EXPECT_EQ(TextAt(presenters, "Wallet/Amount"), "8") << "a change is animated by the counter";
    Frames(2);
    EXPECT_EQ(TextAt(presenters, "Wallet/Amount"), "10");

    Engine::Destroy(*presenters.Find("Wallet"));
    Frames(1);
    gems.SetAmount(3);  // reaches nobody
    Frames(1);
    EXPECT_EQ(gems.CountChanged.SubscriberCount(), 1u) << "only the test's own subscription is left";
}

TEST_F(CurrencyPresentersTest, GainCountsDownAndCreditsInTenTicks) {
    gain.Init(100);
    EXPECT_EQ(TextAt(presenters, "Gain/Source"), "100");
    Frames(70);  // the burst that played when the presenters appeared has died out
    auto& burst = At<Engine::ParticleSystem>(presenters, "Gain/Burst");
    EXPECT_EQ(burst.ParticleCount(), 0);

    gain.Play();
    // 11 for 100 and 1 for 5 both agree with amount / 10 + 1 in whole numbers.
    EXPECT_EQ(gain.CoinsPerTick(), 11);
    Frames(1);
    EXPECT_EQ(burst.ParticleCount(), 12) << "the burst was restarted";
    RunGain();
    // Nine ticks of 11 make 99, so the tenth takes the 1 that is left instead of going below 0.
    EXPECT_EQ(spread, (std::vector<std::string>{"89", "78", "67", "56", "45", "34", "23", "12", "1", "0"}));
    EXPECT_EQ(Steps(7), (std::vector<int>{11, 11, 11, 11, 11, 11, 11, 11, 11, 1}));
    EXPECT_EQ(gems.Amount(), 107);
}

TEST_F(CurrencyPresentersTest, SmallGainTakesOneCoinPerTick) {
    gain.Init(5);
    gain.Play();
    EXPECT_EQ(gain.CoinsPerTick(), 1);
    RunGain();
    // Five ticks empty the gain, so it ends before its ten ticks are used up.
    EXPECT_EQ(spread, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(Steps(7), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(CurrencyPresentersTest, CreditTicksFollowTheAttractDelayAndTheTickInterval) {
    gain.Init(100);
    gain.Play();
    Frames(59);
    EXPECT_TRUE(credited.empty()) << "nothing is credited before the attract delay of 1 s";
    EXPECT_EQ(gain.RemainingSpreadCount(), 100 - 11 * 5) << "the spread started 0.5 s in, a tick per 0.1 s";
    // Crosses the 1 s mark but stays short of 1.1 s, where the second credit is due.
    Frames(2);
    EXPECT_EQ(Steps(7), std::vector<int>{11});
}

TEST_F(CurrencyPresentersTest, DestroyingAGainMidwayCreditsTheRestAtOnce) {
    gain.Init(100);
    gain.Play();
    while (credited.size() < 4) {
        Frames(1);
    }
    EXPECT_EQ(gems.Amount(), 7 + 44);
    // Takes the gain along with its parent, so from here on the test reads just the currency and
    // its own records.
    Engine::Destroy(presenters);
    Frames(1);
    EXPECT_EQ(gems.Amount(), 107);
    // 100 - 44 = 56 arrives as a single change, not as further ticks.
    EXPECT_EQ(Steps(7), (std::vector<int>{11, 11, 11, 11, 56}));
}

TEST_F(CurrencyPresentersTest, ASecondPlayResetsTheCountsAndEveryRoutineDrawsFromThem) {
    gain.Init(100);
    gain.Play();
    // Just past the first credit, so the first run's routines are still under way when Play is
    // called again.
    Frames(63);
    const int before = gems.Amount();
    EXPECT_GT(before, 7);
    gain.Play();
    EXPECT_EQ(gain.RemainingAttractCount(), 100);
    RunGain();
    EXPECT_EQ(gems.Amount(), before + 100) << "what was credited, then the whole amount again";
    EXPECT_EQ(spread.back(), "0");
}

TEST_F(CurrencyPresentersTest, AGainWithoutTicksIsRefusedWhenItIsRead) {
    for (const char* fields : {R"({"_tickCount": 0})", R"({"_tickCount": -3})"}) {
        try {
            Engine::FromJson(gain, fields);
            ADD_FAILURE() << fields << " was read";
        } catch (const Engine::DataError& error) {
            ASSERT_EQ(error.Issues().size(), 1u);
            EXPECT_EQ(error.Issues()[0].Path, "$._tickCount");
            // rfind with position 0 matches at the start alone, which leaves the found value at
            // the end of the message free.
            EXPECT_EQ(error.Issues()[0].Message.rfind("expected a count of 1 or more, found ", 0), 0u)
                << error.Issues()[0].Message;
        }
    }
    // The gain keeps its ten ticks.
    gain.Init(100);
    gain.Play();
    EXPECT_EQ(gain.CoinsPerTick(), 11);
}

}  // namespace
}  // namespace Kelvadon::Utils::UI
