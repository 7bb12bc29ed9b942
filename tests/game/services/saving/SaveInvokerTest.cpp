/*
 * Plays sequences of application events against the save component and counts the saves it
 * requests, with a service that writes nothing. The remaining tests check that the component works
 * when a container injects it, that profile setters raise their events, and that the settings
 * asset binds and validates itself. The component holds a reference to the counting service, so
 * each test shuts the runtime down while that service is still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/DiContainer.h"
#include "game/services/saving/ISaveService.h"
#include "game/services/saving/PlayerData.h"
#include "game/services/saving/SaveInvoker.h"
#include "game/services/saving/SaveSettings.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using namespace ServicesTest;
using Kelvadon::Core::SavingService::ISaveService;
using Kelvadon::Core::SavingService::SaveInvoker;
using Kelvadon::Core::SavingService::SaveSettings;
using Kelvadon::Game::Player::PlayerData;

class CountingSaveService final : public ISaveService {
public:
    void SaveAll() override { ++Saves; }
    int Saves = 0;
};

class SaveInvokerTest : public ServicesFixture {};

TEST_F(SaveInvokerTest, RequestsWriteAtMostOnceUntilTheApplicationComesBack) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        int saves;
    };
    // A save is due again only after the application came back. In "background, back, quit,
    // destruction" the pause saves once, the resume allows another, the quit makes it 2 and the
    // destruction adds none. Coming back does not save by itself, hence 0 in the last case.
    const std::vector<Case> cases = {
        {"pause", {"pause"}, 1},
        {"pause then focus loss", {"pause", "defocus"}, 1},
        {"focus loss then pause", {"defocus", "pause"}, 1},
        {"pause, resume, pause", {"pause", "resume", "pause"}, 2},
        {"focus lost, regained, lost", {"defocus", "focus", "defocus"}, 2},
        {"quit then destruction", {"quit", "destroy"}, 1},
        {"destruction alone", {"destroy"}, 1},
        {"background, back, quit, destruction", {"pause", "resume", "quit", "destroy"}, 2},
        {"resume without pause", {"resume", "focus"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime and invoker for each case, so that a save made in one case cannot suppress
        // one in the next.
        StartRuntime();
        CountingSaveService saves;
        Engine::Scene& scene = runtime->Scenes().CreateScene("Startup");
        Engine::SceneObject& object = scene.CreateObject("SaveInvoker");
        auto& invoker = object.AddComponent<SaveInvoker>();
        invoker.Constructor(saves);
        Frames(1);
        for (const std::string& step : c.steps) {
            if (step == "pause" || step == "resume") {
                // The comparison is the argument: "pause" passes true and "resume" false.
                runtime->App().SetPaused(step == "pause");
            } else if (step == "defocus" || step == "focus") {
                runtime->App().SetFocused(step == "focus");
            } else if (step == "quit") {
                runtime->App().DeliverQuit();
            } else if (step == "destroy") {
                runtime->Destroy(object);
                // The count is read only after a further frame, so a destruction deferred to the
                // frame still counts.
                Frames(1);
            }
        }
        EXPECT_EQ(saves.Saves, c.saves);
        runtime->Shutdown();  // ends the scene before `saves` goes
    }
}

TEST_F(SaveInvokerTest, IsInjectedWithTheBoundSaveService) {
    CountingSaveService saves;
    auto container = Engine::DiContainer::Create();
    container->Bind<ISaveService>().FromInstance(saves);
    Engine::SceneObject& object = runtime->Scenes().CreateScene("Startup").CreateObject("SaveInvoker");
    auto& invoker = object.AddComponent<SaveInvoker>();
    // Injection takes the place of the direct Constructor call above; the pause reaches the bound
    // service only if it worked.
    container->Inject(invoker);
    runtime->App().SetPaused(true);
    EXPECT_EQ(saves.Saves, 1);
    EXPECT_TRUE(invoker.IsSaved());
    runtime->Shutdown();
}

TEST(PlayerDataTest, SettingAPropertyAlwaysRaisesItsEvent) {
    PlayerData player;
    int units = 0;
    int robots = 0;
    player.CollectedUnitCountChanged.SubscribeForever([&] { ++units; });
    player.SelectedRobotIndexChanged.SubscribeForever([&] { ++robots; });
    // Setters do not compare with the old value: 0 and then 3 count as two events.
    player.SetCollectedUnits(0);
    player.SetCollectedUnits(3);
    player.SetSelectedRobotIndex(0);
    EXPECT_EQ(units, 2);
    EXPECT_EQ(robots, 1);
    EXPECT_EQ(player.CollectedUnits(), 3);
}

TEST_F(SaveInvokerTest, SaveSettingsBindThemselvesAndTheProfileOnlyIfNotBound) {
    SaveSettings& settings = Assets().LoadAsset<SaveSettings>("save-settings");
    auto container = Engine::DiContainer::Create();
    container->Install(settings);
    container->Start();
    // Addresses are compared, since a resolved copy of equal value would lose changes meant for
    // the saved profile.
    EXPECT_EQ(&container->Resolve<SaveSettings>(), &settings);
    EXPECT_EQ(&container->Resolve<PlayerData>(), &settings.SaveData.Player);

    PlayerData other;
    auto parent = Engine::DiContainer::Create();
    // The parent must hold its profile before the child installs the settings, which then leave
    // that binding alone and add only their own.
    parent->BindInstance(other);
    auto child = parent->CreateSubContainer();
    child->Install(settings);
    child->Start();
    EXPECT_EQ(&child->Resolve<PlayerData>(), &other);
    EXPECT_EQ(&child->Resolve<SaveSettings>(), &settings);
}

TEST_F(SaveInvokerTest, SaveSettingsRefuseFileNamesOutsideTheDataFolder) {
    SaveSettings settings;
    EXPECT_NO_THROW(settings.Validate());
    // The last name starts inside the folder but resolves to "../x", so checking only the first
    // part would miss it.
    for (const char* name : {"../save.kd", "/tmp/save.kd", "", "saves/../../x"}) {
        SCOPED_TRACE(name);
        settings.SaveFilename = name;
        EXPECT_THROW(settings.Validate(), std::invalid_argument);
    }
    // A valid save name again, so only the backup can cause the refusal: "./save.kd" is the same
    // file as the save.
    settings.SaveFilename = "save.kd";
    settings.BackupSaveFilename = "./save.kd";
    EXPECT_THROW(settings.Validate(), std::invalid_argument);
}

}  // namespace
