/*
 * Loads assets and object templates from a fixture folder through the asset database and checks
 * identity, listing, error texts and timing. Plain loads return the shared object at once, while
 * asynchronous ones may need a frame before their task completes. References add a hold on what
 * they name, counted per identifier by the database, and the tests follow that count through
 * loading, copying and releasing. Failures differ by entry point: loads by identifier raise an
 * error, while resource loads by path give null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/MathUtil.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Content.h"
#include "tests/engine/data/TestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using namespace DataTestTypes;

class AssetDatabaseTest : public TestSupport::RuntimeFixture {
protected:
    AssetDatabaseTest()
        : root(FixtureRoot("good")), database(Engine::InstallContent(runtime, root, RegisterTestTypes)) {}

    // Replaces the folder of this machine with a fixed mark so that messages can be compared as
    // whole strings. The generic form uses forward slashes on every platform. The prefix must not
    // be empty, since an empty one is found again each time and the loop would not end.
    std::string Shorten(std::string text) const {
        const std::string prefix = root.generic_string();
        for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) {
            text.replace(at, prefix.size(), "<root>");
        }
        return text;
    }

    // Must stay above the database: members are initialised in declaration order, and installing
    // the content reads this path.
    std::filesystem::path root;
    Engine::AssetDatabase& database;
};

TEST_F(AssetDatabaseTest, EachAssetIsOneObjectSharedByEveryHolder) {
    auto& wallet = database.LoadAsset<TestWallet>("wallet");
    auto& gold = database.LoadAsset<TestCurrency>("gold");
    auto& gems = database.LoadAsset<TestCurrency>("gems");
    EXPECT_EQ(&database.LoadAsset<TestWallet>("wallet"), &wallet);
    // The comparison is by address, so the list must point to the very objects loaded above, and
    // the repeated gold entry is kept as a second pointer to the same one.
    EXPECT_EQ(wallet.UseInGame, (std::vector<TestCurrency*>{&gold, &gems, &gold}));
    EXPECT_EQ(gold.Id(), "gold");
    EXPECT_EQ(gold.Name(), "Gold");
    EXPECT_EQ(gold.StartCount, 25);
    EXPECT_EQ(gold.Tint, Engine::Color(1.0f, 0.8f, 0.0f, 1.0f));
    EXPECT_EQ(gems.Tint, Engine::Color(0.2f, 0.4f, 1.0f, 1.0f));
    // Bits 0 and 9 are set, which is 1 + 512 = 513.
    EXPECT_EQ(wallet.Mask.Value(), (1u << 0) | (1u << 9));
    const glm::quat facing = Engine::EulerToQuat({0.0f, 90.0f, 0.0f});
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // in a single number.
    EXPECT_NEAR(glm::dot(wallet.Facing, facing), 1.0f, 1e-6f);
    EXPECT_EQ(wallet.Pace, Mode::Fast);
    ASSERT_TRUE(wallet.Boost);
    // The cast has no check at run time and relies on the file naming a Pulse. The assertion
    // before it keeps a null from being dereferenced.
    EXPECT_EQ(static_cast<Pulse&>(*wallet.Boost).Strength, 2.0f);
    EXPECT_EQ(wallet.Crate.AssetGuid(), "crate");
    EXPECT_EQ(wallet.Any.AssetGuid(), "gems");
}

// The assets of one type are found by the type their files name, before any of them is loaded; a type that
// content does not register has none.
TEST_F(AssetDatabaseTest, TheAssetsOfATypeAreListedInPathOrder) {
    EXPECT_EQ(database.AssetIdsOf<TestCurrency>(), (std::vector<std::string>{"gems", "gold"}));
    EXPECT_EQ(database.AssetIdsOf<TestWallet>(), std::vector<std::string>{"wallet"});
    // Both listed types are assets, yet asking for the base type gives nothing: the match is on
    // the named type, not on what it derives from.
    EXPECT_EQ(database.AssetIdsOf<Engine::Asset>(), std::vector<std::string>{});
    EXPECT_EQ(database.LoadAsset<TestCurrency>("gold").StartCount, 25) << "a listed asset loads as before";
}

TEST_F(AssetDatabaseTest, UnknownIdentifiersAndOtherTypesFailClearly) {
    struct Case {
        // Wrapping each call in a function lets loads with different types and entry points share
        // one table.
        std::function<void()> Load;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {[&] { database.LoadAsset<TestCurrency>("nope"); },
         "no asset or object template has the identifier \"nope\""},
        {[&] { database.LoadAsset<TestCurrency>("wallet"); },
         "asset \"wallet\" (<root>/settings/Wallet.asset.json) of type TestWallet is not a TestCurrency"},
        {[&] { database.LoadAsset<TestCurrency>("crate"); },
         "template \"crate\" (<root>/templates/Crate.template.json) is not a TestCurrency asset"},
        {[&] { database.LoadTemplate("gold"); },
         "asset \"gold\" (<root>/currencies/Gold.asset.json) of type TestCurrency is not an object template"},
    };
    for (const Case& c : cases) {
        try {
            c.Load();
            // Records the missing error and goes on, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.Message;
        } catch (const Engine::AssetLoadError& error) {
            EXPECT_EQ(Shorten(error.what()), c.Message);
        }
    }
}

TEST_F(AssetDatabaseTest, AsynchronousLoadsFailAtTheirAwait) {
    auto unknown = database.LoadAssetAsync<TestCurrency>("nope");
    // An unknown identifier faults the task at the call, before any frame has run.
    ASSERT_TRUE(unknown.IsFaulted());
    EXPECT_THROW(unknown.Result(), Engine::AssetLoadError);

    auto wrongType = database.LoadAssetAsync<TestHealth>("gold");
    // Gold exists, so this load starts normally and the mismatch shows a frame later. The message
    // speaks of a template because TestHealth is a component, which is looked for on one.
    EXPECT_FALSE(wrongType.IsCompleted());
    Frames(1);
    ASSERT_TRUE(wrongType.IsFaulted());
    try {
        wrongType.Result();
        FAIL();
    } catch (const Engine::AssetLoadError& error) {
        EXPECT_EQ(Shorten(error.what()),
                  "asset \"gold\" (<root>/currencies/Gold.asset.json) of type TestCurrency is not an object "
                  "template");
    }
}

TEST_F(AssetDatabaseTest, AReferenceLoadsInALaterUpdatePhaseHoldsUntilReleasedAndLoadsAgain) {
    Engine::TemplateRef<TestHealth> reference("crate");
    auto first = reference.LoadAssetAsync();
    EXPECT_FALSE(first.IsCompleted());
    // The hold is taken by the call itself, while the load is still pending.
    EXPECT_TRUE(reference.IsHolding());
    EXPECT_EQ(database.HoldCount("crate"), 1);

    std::vector<std::string> seen;
    // The two hooks sample the task at different phases of the same frame, which places its
    // completion after this begin-frame hook and no later than the tick hook.
    runtime.AddHook(
        Engine::FramePhase::BeginFrame,
        [&] { seen.push_back(first.IsCompleted() ? "begin: done" : "begin: pending"); }, 100);
    runtime.AddHook(Engine::FramePhase::Tick,
                    [&] { seen.push_back(first.IsCompleted() ? "tick: done" : "tick: pending"); });
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin: pending", "tick: done"}));

    TestHealth* health = first.Result();
    ASSERT_NE(health, nullptr);
    // The result is the component on the shared template itself, not on a copy of it.
    EXPECT_EQ(health, database.LoadTemplate("crate").GetComponent<TestHealth>());
    EXPECT_EQ(health->_maxHealth, 40);

    // Loading again while holding gives the same component at once, without a second hold.
    auto again = reference.LoadAssetAsync();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), health);
    EXPECT_EQ(database.HoldCount("crate"), 1);

    // A copy names the same template but holds nothing.
    Engine::TemplateRef<TestHealth> copy = reference;
    EXPECT_FALSE(copy.IsHolding());
    // The return value tells whether there was a hold to give up. A copy that never loaded has
    // none, and releasing it leaves the count of the original alone.
    EXPECT_FALSE(copy.ReleaseAsset());

    EXPECT_TRUE(reference.ReleaseAsset());
    EXPECT_FALSE(reference.IsHolding());
    EXPECT_EQ(database.HoldCount("crate"), 0);
    EXPECT_FALSE(reference.ReleaseAsset());

    auto third = reference.LoadAssetAsync();
    // The release dropped the hold but the template is still loaded, so this load completes
    // without a frame and gives the same component.
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_EQ(third.Result(), health);
    EXPECT_EQ(database.HoldCount("crate"), 1);
    EXPECT_TRUE(reference.ReleaseAsset());
}

TEST_F(AssetDatabaseTest, LoadingByIdentifierAloneHoldsNothing) {
    auto task = database.LoadAssetAsync<TestCurrency>("gold");
    Frames(1);
    EXPECT_EQ(task.Result(), &database.LoadAsset<TestCurrency>("gold"));
    EXPECT_EQ(database.HoldCount("gold"), 0);
}

TEST_F(AssetDatabaseTest, ATemplateWithoutTheRequestedComponentGivesNone) {
    Engine::AssetRef reference("banner");
    auto task = reference.LoadAssetAsync<TestLink>();
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    // A missing component is a null result, not a fault. The template itself did load and is held,
    // so the release below still returns true.
    EXPECT_EQ(task.Result(), nullptr);
    EXPECT_TRUE(reference.ReleaseAsset());
}

TEST_F(AssetDatabaseTest, ResourcesLoadByPathAndGiveNoneForMissingPathsOrOtherKinds) {
    auto found = database.LoadResourceAsync<TestHealth>("popups/Banner");
    auto missing = database.LoadResourceAsync<TestHealth>("popups/Missing");
    auto otherKind = database.LoadResourceAsync<TestCurrency>("popups/Banner");
    // A path with nothing behind it completes at once with null, without waiting for a frame.
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(missing.Result(), nullptr);
    Frames(1);
    ASSERT_TRUE(found.IsCompleted());
    EXPECT_EQ(found.Result(), database.LoadTemplate("banner").GetComponent<TestHealth>());
    ASSERT_TRUE(otherKind.IsCompleted());
    // The path leads to a template and the requested type is an asset. Here that gives null, where
    // loading by identifier would throw.
    EXPECT_EQ(otherKind.Result(), nullptr);
}

}  // namespace
