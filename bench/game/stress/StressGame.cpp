/*
 * Runs the real game on a stress level without a player. The constructor assembles a private
 * content folder, validates it, composes a runtime on it and then drives frames through the start
 * popup until the level plays. After that the caller advances the game with Frame() and reads the
 * counters, which look up the live scene and worlds on each call. Content, save data and runtime
 * all depend on the one temporary folder, so it is deleted last.
 */
#include "bench/game/stress/StressGame.h"

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataIssue.h"
#include "engine/di/SceneContext.h"
#include "engine/loop/GameComposition.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/foundation/registries/UnitRegistry.h"

namespace StressBench {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStartButton = "Canvas/StartGamePopup(Clone)/Panel/Start";
// At kFrame per step this is 50 seconds of game time, after which a popup that never shows becomes
// an error instead of an endless loop.
constexpr int kFlowFrameLimit = 3000;
// Enough that no hit of a run makes a difference; far from the int limit, so damage never wraps it.
constexpr int kEndlessHealth = 1 << 28;

fs::path SourceDir() {
    return fs::path(ROBOT_SOURCE_DIR);
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return nlohmann::json::parse(in);
}

void WriteJson(const fs::path& file, const nlohmann::json& json) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << '\n';
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// The shipped content with the stress level under bench/stress/, and the levels configuration (found by its
// type, kept under its identifier) listing the stress level alone.
fs::path MakeContent(const fs::path& root, const StressGame::Level& level) {
    const fs::path content = root / "content";
    // fs::copy creates its target directory but not missing parents, so the root and the bench
    // folder have to exist before the two copies below.
    fs::create_directories(content / "bench");
    fs::copy(SourceDir() / "content", content, fs::copy_options::recursive);
    // The level keeps the name of its source folder: one that ends in "content" lands in
    // content/bench/content.
    const fs::path folder = content / "bench" / level.Folder.filename();
    fs::copy(level.Folder, folder, fs::copy_options::recursive);
    // The levels configuration refers to a level by the identifier inside its data file, not by
    // its path.
    const std::string stressLevel = ReadJson(folder / level.DataFile).at("Id").get<std::string>();
    int configs = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".asset.json")) {
            continue;
        }
        nlohmann::json asset = ReadJson(entry.path());
        if (asset.value("Type", "") != "LevelsConfig") {
            continue;
        }
        // The tutorial list is emptied as well, so no other level is left in these two lists. The
        // file is rewritten in place, which adds no entries to the directory being walked.
        asset["Fields"]["Tutorial"] = nlohmann::json::array();
        asset["Fields"]["Main"] = nlohmann::json::array({stressLevel});
        WriteJson(entry.path(), asset);
        ++configs;
    }
    // With none found the game would not know the stress level, and with several it would be
    // unclear which one counts.
    if (configs != 1) {
        throw std::runtime_error("expected one levels configuration in the shipped content, found " +
                                 std::to_string(configs));
    }
    return content;
}

// A profile that accepted the agreement on an earlier run.
void PrepareSave(const fs::path& data) {
    fs::create_directories(data);
    std::ofstream(data / "save.kd", std::ios::binary)
        << R"({"Player":{"CompletedLevels":0,"LicenseAccept":true,"TimeInGame":{"TimeInGame":0.0,)"
        << R"("TargetTime":10.0},"Currencies":[],"_collectedUnits":0,"_selectedRobotIndex":0}})";
}

// Each step may still be missing while the game starts up, so the result is null until the scene,
// its context object and the component all exist. Hostiles and Units turn that null into 0.
Engine::DiContainer* GameContainer(Engine::Runtime& runtime) {
    Engine::Scene* game = runtime.Scenes().GetSceneByName("Game");
    Engine::SceneObject* context = game != nullptr ? game->Find("GameContext") : nullptr;
    auto* component = context != nullptr ? context->GetComponent<Engine::SceneContext>() : nullptr;
    return component != nullptr ? &component->Container() : nullptr;
}

template <class T>
T* TryResolve(Engine::Runtime& runtime) {
    Engine::DiContainer* container = GameContainer(runtime);
    return container != nullptr ? container->TryResolve<T>() : nullptr;
}

// Walks the object and its children depth first. The pointers are borrowed from the scene, so they
// must not be kept across frames in which objects may be destroyed.
void CollectHandlers(Engine::SceneObject& object,
                     std::vector<Kelvadon::Game::DamageSystem::DamageHandler*>& out) {
    for (auto* handler : object.GetComponents<Kelvadon::Game::DamageSystem::DamageHandler>()) {
        out.push_back(handler);
    }
    for (Engine::SceneObject* child : object.Children()) {
        CollectHandlers(*child, out);
    }
}

std::vector<Kelvadon::Game::DamageSystem::DamageHandler*> HandlersOfTheGame(Engine::Runtime& runtime) {
    std::vector<Kelvadon::Game::DamageSystem::DamageHandler*> handlers;
    if (Engine::Scene* game = runtime.Scenes().GetSceneByName("Game")) {
        for (Engine::SceneObject* root : game->RootObjects()) {
            CollectHandlers(*root, handlers);
        }
    }
    return handlers;
}

}  // namespace

StressGame::StressGame()
    : StressGame(Level{SourceDir() / "bench" / "game" / "stress" / "content", "StressLevel.asset.json"}) {}

StressGame::StressGame(const Level& level)
    : _root(fs::temp_directory_path() / ("robot-game-stress-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(_root);
    const fs::path content = MakeContent(_root, level);
    const Engine::GameDefinition game = Kelvadon::GameDefinition();
    // Checked before any runtime exists, so a bad level is reported with its list of issues rather
    // than as a popup that does not show.
    const std::vector<Engine::DataIssue> issues = Engine::ValidateGameContent(content, game);
    if (!issues.empty()) {
        throw std::runtime_error("the stress content is not valid:\n" + Engine::FormatIssues(issues));
    }
    // The save has to be on disk before the runtime is given its data folder, so that the game
    // finds it whenever it first reads it.
    PrepareSave(_root / "data");
    Engine::RuntimeOptions options;
    options.DataDir = _root / "data";
    _runtime = std::make_unique<Engine::Runtime>(options);
    Engine::ComposeGame(*_runtime, content, game);
    PlayTheLevel();
}

StressGame::~StressGame() {
    // The runtime goes first because its data folder lies inside _root. Removal errors are
    // ignored, since a destructor must not throw.
    _runtime->Shutdown();
    _runtime.reset();
    std::error_code ignored;
    fs::remove_all(_root, ignored);
}

void StressGame::PlayTheLevel() {
    Engine::SceneObject* start = nullptr;
    // The popup is looked up again after every frame, as neither its scene nor the button need
    // exist at first. Being found is not enough: the button must also be active in the hierarchy.
    for (int frame = 0; start == nullptr || !start->ActiveInHierarchy(); ++frame) {
        if (frame == kFlowFrameLimit) {
            throw std::runtime_error("the start popup of the stress level did not show");
        }
        Frame();
        Engine::Scene* popups = _runtime->Scenes().GetSceneByName("Popups");
        start = popups != nullptr ? popups->Find(kStartButton) : nullptr;
    }
    // The popup's show animation runs before its button takes taps.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    if (!Engine::EventSystem::Of(*_runtime).Click(*start)) {
        throw std::runtime_error("the start popup's button took no tap");
    }
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    // Health is raised once, after the frames that follow the tap. A handler that appears later
    // keeps the health it was created with.
    for (auto* handler : HandlersOfTheGame(*_runtime)) {
        handler->Init(kEndlessHealth);
    }
}

int StressGame::Hostiles() const {
    auto* registry = TryResolve<Kelvadon::Game::Enemy::EnemyRegistry>(*_runtime);
    return registry != nullptr ? registry->Count() : 0;
}

int StressGame::Units() const {
    auto* registry = TryResolve<Kelvadon::Game::Units::UnitRegistry>(*_runtime);
    return registry != nullptr ? registry->Count() : 0;
}

std::size_t StressGame::Colliders() const {
    return Engine::PhysicsWorld::Of(*_runtime).ColliderCount();
}

std::size_t StressGame::Bodies() const {
    return Engine::PhysicsWorld::Of(*_runtime).BodyCount();
}

std::size_t StressGame::Agents() const {
    return Engine::NavMeshWorld::Of(*_runtime).AgentCount();
}

std::int64_t StressGame::DamageDealt() const {
    // The sum is 64 bits wide because eight handlers at kEndlessHealth already total
    // 2,147,483,648, one more than an int holds.
    std::int64_t lost = 0;
    // Only handlers in the scene at this moment are counted, so an object that is destroyed takes
    // its lost health out of the total. Each call walks the whole scene, so it belongs outside
    // timed sections.
    for (auto* handler : HandlersOfTheGame(*_runtime)) {
        lost += handler->MaxHealth() - handler->Health();
    }
    return lost;
}

}  // namespace StressBench
