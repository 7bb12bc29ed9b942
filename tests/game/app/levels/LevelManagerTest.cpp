/*
 * Checks how the level manager picks, creates and shares the level of a scene. The fixture wires a
 * real manager into a container with a player profile and a small level configuration, but routes
 * level creation to a coroutine of its own that counts calls, waits some frames and then fails or
 * succeeds. Tests set the completed count or the failure switch, call LoadLevelAsync, run frames
 * and read the tasks, the counters and the profile. The container is started before the manager is
 * resolved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/di/DiContainer.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "game/app/levels/LevelManager.h"
#include "game/app/loading/LoadingManager.h"
#include "game/services/resources/AssetSystemResourceProvider.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Core::LevelSystem::LevelData;
using Kelvadon::Core::LevelSystem::LevelManager;
using Kelvadon::Core::LevelSystem::LevelsConfig;
using Kelvadon::Game::Level::LevelFacade;

// The level manager over a factory the test controls: each creation takes `Frames` frames, then fails when
// `Fail` is set or stands a new level at the scene's root.
class LevelManagerTest : public TestSupport::RuntimeFixture {
protected:
    LevelManagerTest() {
        Engine::InstallContent(runtime,
                               std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/app/fixtures/flow",
                               Engine::AllTypesOf(Kelvadon::GameDefinition()));
        // This configuration has two tutorial levels and three main ones, which the expected
        // identifiers below depend on.
        config = &Engine::AssetDatabase::Of(runtime).LoadAsset<LevelsConfig>("config-2-3");
        container = Engine::DiContainer::Create();
        // The container works on the fixture's own profile, so a test can set CompletedLevels
        // after construction and read back what the manager changed. The profile is declared
        // before the container and therefore outlives it.
        container->BindInstance(profile);
        container->BindInstance(*config);
        container->BindInstance(loadingSettings);
        container->Bind<Kelvadon::Core::LoadingService::ILoadingService>()
            .To<Kelvadon::Core::LoadingService::LoadingManager>()
            .AsSingle();
        container->Bind<Kelvadon::Game::ResourceProviders::IResourceProvider>()
            .To<Kelvadon::Game::ResourceProviders::AssetSystemResourceProvider>()
            .AsSingle();
        container->BindFactory<LevelFacade::Factory>().FromMethod(create);
        container->Bind<Kelvadon::Core::LevelSystem::ILevelManager>().To<LevelManager>().AsSingle();
        container->Start();
        manager = &container->Resolve<Kelvadon::Core::LevelSystem::ILevelManager>();
    }

    // The call is recorded before the first wait, so failed creations count too. `target` and
    // `data` are references used across suspensions and must stay alive until the task ends.
    Engine::Task<LevelFacade*> Create(Engine::Scene& target, LevelData& data) {
        ++creations;
        created.push_back(data.Id());
        for (int i = 0; i < frames; ++i) {
            co_await Engine::NextFrame();
        }
        // Failing only after the waits gives a second caller time to join the load in progress, so
        // the failure has to reach both.
        if (fail) {
            throw std::runtime_error("the level template is missing");
        }
        co_return &target.CreateObject("Level").AddComponent<LevelFacade>();
    }

    Kelvadon::Game::Player::PlayerData profile;
    Kelvadon::Core::LoadingService::LoadingManager::Settings loadingSettings;
    LevelsConfig* config = nullptr;
    // Captures the fixture instead of values: `frames` and `fail` are read when a level is
    // created, so a test can change them long after the factory was bound.
    std::function<Engine::Task<LevelFacade*>(Engine::DiContainer&, Engine::Scene&, LevelData&)> create =
        [this](Engine::DiContainer&, Engine::Scene& target, LevelData& data) { return Create(target, data); };
    std::shared_ptr<Engine::DiContainer> container;
    Kelvadon::Core::LevelSystem::ILevelManager* manager = nullptr;
    int creations = 0;
    int frames = 2;
    bool fail = false;
    std::vector<std::string> created;
};

TEST_F(LevelManagerTest, BothCallersOfAGameSceneGetTheOneLevel) {
    profile.CompletedLevels = 3;
    auto first = manager->LoadLevelAsync(*scene);
    auto second = manager->LoadLevelAsync(*scene);
    // Creation waits two frames by default; five leave room for the manager's own steps.
    Frames(5);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    LevelFacade* level = first.Result();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(second.Result(), level);
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(created, std::vector<std::string>{"level-m1"}) << "three completed levels: Main[1]";
    EXPECT_EQ(manager->LoadedLevel(), level);
    // The number is one more than the completed count: 3 completed levels make this the fourth.
    EXPECT_EQ(manager->ActualLevel(), 4);

    auto later = manager->LoadLevelAsync(*scene);
    ASSERT_TRUE(later.IsCompleted()) << "a level at the scene's root is given at once";
    EXPECT_EQ(later.Result(), level);
    EXPECT_EQ(creations, 1);

    manager->UnlockNextLevel();
    EXPECT_EQ(profile.CompletedLevels, 4);
    // Four completed less two tutorial levels gives Main[2]. The data follows the profile at once,
    // although the level loaded for Main[1] has not been replaced.
    EXPECT_EQ(manager->CurrentLevelData().Id(), "level-m2");
}

TEST_F(LevelManagerTest, TheCompletedCountStopsAtTheLargestInt) {
    // One below the largest 32-bit int: the first call reaches the limit and the second must leave
    // it there, since overflowing a signed int is undefined.
    profile.CompletedLevels = 2147483646;
    manager->UnlockNextLevel();
    EXPECT_EQ(profile.CompletedLevels, 2147483647);
    manager->UnlockNextLevel();
    EXPECT_EQ(profile.CompletedLevels, 2147483647) << "the count wrapped";
}

TEST_F(LevelManagerTest, AnInactiveLevelAtTheRootIsPassedOver) {
    Engine::SceneObject& old = scene->CreateObject("Old");
    old.AddComponent<LevelFacade>();
    old.SetActive(false);
    auto task = manager->LoadLevelAsync(*scene);
    Frames(5);
    ASSERT_TRUE(task.IsCompleted());
    // The old level still exists, so the result's object is compared with it; the creation count
    // then shows that the factory supplied the new one.
    EXPECT_NE(&task.Result()->GetSceneObject(), &old);
    EXPECT_EQ(creations, 1);
}

TEST_F(LevelManagerTest, AFailedCreationReachesEveryWaitingCallerAndALaterCallTriesAgain) {
    fail = true;
    auto first = manager->LoadLevelAsync(*scene);
    auto second = manager->LoadLevelAsync(*scene);
    Frames(5);
    ASSERT_TRUE(first.IsFaulted());
    ASSERT_TRUE(second.IsFaulted()) << "the waiting caller is not left waiting for ever";
    // Each task is asked separately, because each must carry the exception to its own caller.
    EXPECT_THROW(first.Result(), std::runtime_error);
    EXPECT_THROW(second.Result(), std::runtime_error);
    EXPECT_EQ(manager->LoadedLevel(), nullptr);

    fail = false;
    auto retry = manager->LoadLevelAsync(*scene);
    Frames(5);
    ASSERT_TRUE(retry.IsCompleted());
    EXPECT_NE(retry.Result(), nullptr);
    // Two in total: the failed attempt shared by both callers, then the retry. A manager that kept
    // the failed load as its current one would stay at 1.
    EXPECT_EQ(creations, 2);
}

TEST_F(LevelManagerTest, AConfigurationThatCannotGiveALevelFailsTheCall) {
    profile.CompletedLevels = -1;
    auto task = manager->LoadLevelAsync(*scene);
    // The error arrives inside the task and not as a throw from the call, and no frame has to
    // pass. The count of 0 below shows that the factory was never reached.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::domain_error);
    EXPECT_EQ(creations, 0);
    profile.CompletedLevels = 0;
    auto retry = manager->LoadLevelAsync(*scene);
    Frames(5);
    EXPECT_TRUE(retry.IsCompleted() && !retry.IsFaulted());
}

}  // namespace
