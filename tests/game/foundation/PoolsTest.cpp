/*
 * Checks the object pools from their JSON settings to the return of a spawned object. Settings are
 * read and bound, the installer checks them, and the container's start brings up one pool per
 * listed template, grouped under a scene object named after it. Requests then pass a template's
 * component, whose object name picks the pool and whose type must match what the pool holds. A
 * taken object is active until it is despawned by hand or, for an AutoReturnObject, by its own
 * timer, and is then idle for the next request. The refusal tests show at which of these stages
 * each bad setting is caught.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/di/DiContainer.h"
#include "game/foundation/pools/AutoReturnObject.h"
#include "game/foundation/pools/PoolInstaller.h"
#include "game/foundation/pools/PoolObjectsFactory.h"
#include "tests/game/foundation/FoundationContent.h"

namespace {

using FoundationTest::TestCoin;
using Kelvadon::Utils::Pools::AutoReturnObject;
using Kelvadon::Utils::Pools::PoolInstaller;
using Kelvadon::Utils::Pools::PoolObject;
using Kelvadon::Utils::Pools::PoolObjectCastError;
using Kelvadon::Utils::Pools::PoolObjectsFactory;

class PoolsTest : public FoundationTest::ContentFixture {
protected:
    // The tests look up the pool groups in this scene, so it is made the active one before a
    // container starts.
    PoolsTest() { runtime.Scenes().SetActiveScene(*scene); }

    // A container with the settings read from `json`, the pool installer installed and started.
    PoolObjectsFactory& Compose(const std::string& json) {
        // The order matters: Install already checks the settings, so they must be read and bound
        // before it, and the factory is resolved only after Start.
        Engine::FromJson(settings, json);
        container->BindInstance(settings);
        container->Install<PoolInstaller>();
        container->Start();
        return container->Resolve<PoolObjectsFactory>();
    }

    template <class T>
    const T& TemplateOf(const char* id) {
        // The result is dereferenced unchecked, so the template's root must carry a T.
        return *database.LoadTemplate(id).GetComponent<T>();
    }

    // Declared before the container, so it is destroyed after it.
    PoolInstaller::Settings settings;
    std::shared_ptr<Engine::DiContainer> container = Engine::DiContainer::Create();
};

TEST_F(PoolsTest, EachListedTemplateGetsAPoolOfItsInitialSizeUnderItsGroup) {
    PoolObjectsFactory& pools = Compose(R"({"ObjectsInfo": [{"Template": "coin", "Count": 3},
                                                            {"Template": "gem", "Count": 0}]})");
    Engine::SceneObject* coins = scene->Find("Pool_Coin");
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->ChildCount(), 3u);
    for (Engine::SceneObject* member : coins->Children()) {
        EXPECT_FALSE(member->ActiveSelf());
    }
    // A pool of size 0 starts empty and makes its first member on the first request.
    Engine::SceneObject* gems = scene->Find("Pool_Gem");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->ChildCount(), 0u);
    PoolObject* gem = pools.Create(TemplateOf<PoolObject>("gem"), {1, 2, 3});
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gems->ChildCount(), 1u);
    EXPECT_EQ(&gem->GetSceneObject().Parent()->GetTransform(), &gems->GetTransform());
    EXPECT_TRUE(gem->GetSceneObject().ActiveSelf());
    using ByTemplate = Engine::IFactory<PoolObject*, const PoolObject&, glm::vec3>;
    // The factory interface resolves to the same object as the class, not to a second set of
    // pools. The cast is needed because a base part may have another address than the whole
    // object.
    EXPECT_EQ(static_cast<ByTemplate*>(&pools), &container->Resolve<ByTemplate>());
}

TEST_F(PoolsTest, SpawningRunsTheHookBeforeTheMoveAndDespawningHandsTheObjectBack) {
    PoolObjectsFactory& pools = Compose(R"({"ObjectsInfo": [{"Template": "coin", "Count": 1}]})");
    const TestCoin& source = TemplateOf<TestCoin>("coin");

    TestCoin* coin = pools.Spawn(source, {4, 0, 7});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Journal, std::vector<std::string>{"spawn at 0 -5 0"}) << "old position, no pool yet";
    EXPECT_EQ(coin->GetTransform().Position(), glm::vec3(4, 0, 7));
    EXPECT_TRUE(coin->IsSpawned());

    coin->ForceDespawn();
    EXPECT_EQ(coin->Journal.back(), "despawn pooled") << "the hook runs before the pool is forgotten";
    EXPECT_FALSE(coin->IsSpawned());
    EXPECT_FALSE(coin->GetSceneObject().ActiveSelf());
    // With its pool forgotten, the coin has nowhere to go back to, so a second despawn is an
    // error.
    EXPECT_THROW(coin->ForceDespawn(), std::logic_error);

    // The idle member is taken again.
    EXPECT_EQ(pools.Spawn(source, {0, 0, 0}), coin);
    // Despawning does not reset the position: the hook still sees 4 0 7 from the first spawn, and
    // the move to 0 0 0 follows it.
    EXPECT_EQ(coin->Journal.back(), "spawn at 4 0 7");
}

TEST_F(PoolsTest, FactoriesAreFoundByTheTemplatesNameOnly) {
    PoolObjectsFactory& pools = Compose(R"({"ObjectsInfo": [{"Template": "coin", "Count": 1},
                                                            {"Template": "twin", "Count": 1}]})");
    TestCoin* coin = pools.Spawn(TemplateOf<TestCoin>("coin"), {0, 0, 0});
    // An instance is named "Coin(Clone)": no pool has that name.
    EXPECT_THROW(pools.Create(*coin, {0, 0, 0}), std::out_of_range);

    // The pool of a root with two pooled components holds the first; asking for the other type fails.
    const auto& twin = TemplateOf<AutoReturnObject>("twin");
    EXPECT_THROW(pools.Spawn(twin, {0, 0, 0}), PoolObjectCastError);
    // The failed request above does not block the pool: the right type still gets an object.
    EXPECT_NE(pools.Spawn(TemplateOf<TestCoin>("twin"), {0, 0, 0}), nullptr);
}

TEST_F(PoolsTest, TwoTemplatesWithOneNameFailTheContainersStart) {
    // The ids differ but both roots are named Coin, and pools are told apart by that name. The
    // clash shows at Start; an exception from Install would escape the try block and fail the
    // test.
    Engine::FromJson(settings, R"({"ObjectsInfo": [{"Template": "coin", "Count": 1},
                                                   {"Template": "other-coin", "Count": 1}]})");
    container->BindInstance(settings);
    container->Install<PoolInstaller>();
    try {
        container->Start();
        ADD_FAILURE() << "expected the start to fail";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("two pools are declared for the template name 'Coin'"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(PoolsTest, ATemplateWithoutAPooledRootOrANegativeCountIsRefused) {
    struct Case {
        const char* Json;
        // Set by code after the read, past the range that content is held to (settings code builds).
        std::optional<int> Count;
        const char* Message;
    };
    const Case cases[] = {
        {R"({"ObjectsInfo": [{"Template": "rock", "Count": 1}]})", std::nullopt,
         "PoolInstaller: the root of template 'rock' (Rock) carries no PoolObject"},
        {R"({"ObjectsInfo": [{"Template": "coin", "Count": 1}]})", -2,
         "PoolInstaller: the pool of template 'coin' has a negative Count (-2)"},
    };
    for (const Case& c : cases) {
        // Each case gets its own container and settings, so nothing bound for one reaches the
        // next.
        auto fresh = Engine::DiContainer::Create();
        PoolInstaller::Settings local;
        Engine::FromJson(local, c.Json);
        if (c.Count) {
            // Reading -2 from JSON would already be refused, so the valid list is copied, changed
            // and set back to reach the installer's own check.
            std::vector<Kelvadon::Utils::Pools::PoolObjectInfo> infos = local.ObjectsInfo();
            infos[0].Count = *c.Count;
            local.SetObjectsInfo(std::move(infos));
        }
        fresh->BindInstance(local);
        try {
            // Both cases must fail here, before any Start.
            fresh->Install<PoolInstaller>();
            ADD_FAILURE() << c.Json;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
}

TEST_F(PoolsTest, AnInitialSizeOutsideZeroToAThousandIsRefusedWhenRead) {
    // The values are text so that the same characters go into the JSON and the expected message.
    // 1001 is the first count above the limit.
    for (const char* count : {"-2", "1001", "1000000000"}) {
        PoolInstaller::Settings local;
        try {
            Engine::FromJson(
                local, std::string(R"({"ObjectsInfo": [{"Template": "coin", "Count": )") + count + "}]}");
            ADD_FAILURE() << count << " was read";
        } catch (const Engine::DataError& error) {
            ASSERT_EQ(error.Issues().size(), 1u);
            EXPECT_EQ(error.Issues()[0].Path, "$.ObjectsInfo[0].Count");
            EXPECT_EQ(error.Issues()[0].Message,
                      std::string("expected a count of 0 to 1000, found ") + count);
        }
    }
    PoolInstaller::Settings largest;
    Engine::FromJson(largest, R"({"ObjectsInfo": [{"Template": "coin", "Count": 1000}]})");
    // The upper limit is inclusive.
    EXPECT_EQ(largest.ObjectsInfo().at(0).Count, 1000);
}

TEST_F(PoolsTest, AnAutoReturnObjectIsIdleAgainAfterItsDuration) {
    PoolObjectsFactory& pools = Compose(R"({"ObjectsInfo": [{"Template": "gem", "Count": 1}]})");
    const auto& source = TemplateOf<AutoReturnObject>("gem");
    // Moves the clock off zero first: a wait wrongly measured from time 0 would end at 2 s, and
    // the check at 2.45 s would catch it.
    Frames(10, 0.05f);  // game time 0.5 s

    AutoReturnObject* gem = pools.Spawn(source, {0, 0, 0});
    Frames(39, 0.05f);  // 2.45 s
    EXPECT_TRUE(gem->IsSpawned());
    Frames(2, 0.05f);  // 2.55 s: two seconds after the spawn
    EXPECT_FALSE(gem->IsSpawned());
    EXPECT_FALSE(gem->GetSceneObject().ActiveSelf());

    // A second spawn waits anew (the pooled clone keeps the designer duration of its template); a spawn
    // restarted by an early return does not return twice.
    EXPECT_EQ(pools.Spawn(source, {0, 0, 0}), gem);
    Frames(20, 0.05f);
    // Returned after 1 s of its 2 s wait, then spawned again at once, so a leftover first wait
    // would end 1 s into the new flight.
    gem->ForceDespawn();
    EXPECT_EQ(pools.Spawn(source, {0, 0, 0}), gem);
    Frames(30, 0.05f);  // 1.5 s: the first wait would have ended by now
    EXPECT_TRUE(gem->IsSpawned());
    // 41 frames since the respawn, 2.05 s, so the new wait has run its full length.
    Frames(11, 0.05f);
    EXPECT_FALSE(gem->IsSpawned());

    // Changing the duration after creation changes nothing.
    Engine::FromJson(*gem, R"({"_durationSeconds": 10})");
    pools.Spawn(source, {0, 0, 0});
    // 2.05 s is enough although the field now says 10, which would take 200 frames: the wait keeps
    // the duration it had at creation.
    Frames(41, 0.05f);
    EXPECT_FALSE(gem->IsSpawned());
}

}  // namespace
