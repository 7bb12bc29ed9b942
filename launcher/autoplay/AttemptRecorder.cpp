/*
 * Turns what is on screen at the end of each frame into a list of finished attempts. Look drives
 * it all: a new Game scene opens an attempt through Begin, CountHostiles updates it each frame,
 * and a win or lose popup closes it through End. At most one attempt is open at a time, held in
 * _open, and it enters _attempts only when End runs.
 */
#include "launcher/autoplay/AttemptRecorder.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "game/app/Scenes.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/play/level/ILevelManager.h"
#include "game/services/saving/PlayerData.h"
#include "launcher/autoplay/ScreenReader.h"

namespace Autoplay {

namespace {

using Kelvadon::Game::Level::WinConditions::WinConditionType;

const char* ConditionName(WinConditionType condition) {
    switch (condition) {
        case WinConditionType::KillAll:
            return "KillAll";
        case WinConditionType::CollectAll:
            return "CollectAll";
    }
    return "unknown condition";
}

template <class T>
T* ProjectService(Engine::Runtime& runtime) {
    // Null when there is no project context. Callers test the result and otherwise leave the
    // record's defaults in place.
    Engine::ProjectContext* project = Engine::ProjectContext::Find(runtime);
    return project != nullptr ? project->Container().TryResolve<T>() : nullptr;
}

bool IsDead(const Engine::SceneObject& object) {
    // An object without a DamageHandler counts as alive.
    const auto* health = object.GetComponent<Kelvadon::Game::DamageSystem::DamageHandler>();
    return health != nullptr && !health->IsAlive();
}

}  // namespace

std::string AttemptRecord::Line() const {
    return "attempt " + std::to_string(Number) + ": level " + std::to_string(Level) + ", " +
           ConditionName(Condition) + ", " + (Won ? "won" : "lost") + ", " + std::to_string(Frames) +
           " frames, " + std::to_string(HostilesDestroyed) + " hostiles destroyed, " +
           std::to_string(UnitsCollected) + " units collected, tier " + std::to_string(Tier);
}

AttemptRecorder::AttemptRecorder(Engine::Runtime& runtime, std::optional<std::int64_t> limit)
    : _runtime(runtime), _limit(limit) {
    _hook = _runtime.AddHook(
        Engine::FramePhase::EndOfFrame, [this] { Look(); }, HookOrder);
}

AttemptRecorder::~AttemptRecorder() {
    // The hook's callback captures this, so it must not outlive the recorder.
    _runtime.RemoveHook(_hook);
}

AttemptRecorder& AttemptRecorder::Attach(Engine::Runtime& runtime, std::optional<std::int64_t> limit) {
    return runtime.Services().GetOrCreate<AttemptRecorder>(runtime, limit);
}

AttemptRecorder* AttemptRecorder::Find(Engine::Runtime& runtime) {
    return runtime.Services().Find<AttemptRecorder>();
}

void AttemptRecorder::Look() {
    Engine::Scene* game =
        _runtime.Scenes().GetSceneByBuildIndex(static_cast<int>(Kelvadon::Core::Scenes::Game));
    // The scene is remembered after its attempt has ended. Otherwise a lost level, still loaded
    // behind its popup, would open a second attempt on the next frame.
    if (game != nullptr && game != _lastGameScene.Get()) {
        _lastGameScene = game;
        if (_open) {
            _runtime.GetLog().Warning("robot-game: attempt " + std::to_string(_open->Record.Number) +
                                      " ended without a win or lose popup");
            _open.reset();
        }
        Begin(*game);
    }
    if (!_open) {
        return;
    }
    // Counted before the popups are read, so that a hostile whose death brings up the win popup in
    // this same frame is still in the record End writes.
    CountHostiles(*_open);
    for (const ShownPopup& popup : ScreenReader::ShownPopups(_runtime)) {
        if (popup.Kind == PopupKind::Win || popup.Kind == PopupKind::Lose) {
            End(popup.Kind == PopupKind::Win);
            // End has emptied _open, so a second popup in the list must not reach it.
            return;
        }
    }
}

void AttemptRecorder::Begin(Engine::Scene& game) {
    OpenAttempt attempt;
    attempt.Scene = &game;
    attempt.StartFrame = _runtime.GetTime().FrameCount();
    // With two attempts ended this one is number 3. An attempt dropped without a popup is not in
    // _attempts, so the next one takes the same number.
    attempt.Record.Number = static_cast<int>(_attempts.size()) + 1;
    if (auto* levels = ProjectService<Kelvadon::Core::LevelSystem::ILevelManager>(_runtime)) {
        attempt.Record.Level = levels->ActualLevel();
        attempt.Record.Condition = levels->CurrentLevelData().WinConditionType;
    }
    if (auto* profile = ProjectService<Kelvadon::Game::Player::PlayerData>(_runtime)) {
        attempt.StartUnits = profile->CollectedUnits();
    }
    _open = std::move(attempt);
}

void AttemptRecorder::CountHostiles(OpenAttempt& attempt) {
    // A hostile leaves play only by dying: one seen alive that is dead or gone now was destroyed.
    auto& live = attempt.LiveHostiles;
    // Moves the live ones to the front. With five tracked and two of them dead, gone stands at
    // index 3 and the count grows by 2; the erase then keeps those two from being counted again
    // next frame.
    const auto gone =
        std::remove_if(live.begin(), live.end(), [](const Engine::Ref<Engine::SceneObject>& hostile) {
            return hostile.Get() == nullptr || IsDead(*hostile.Get());
        });
    attempt.Record.HostilesDestroyed += static_cast<int>(live.end() - gone);
    live.erase(gone, live.end());
    Engine::Scene* scene = attempt.Scene.Get();
    _runtime.ForEachActiveBehaviour([&live, scene](Engine::Behaviour& behaviour) {
        Engine::SceneObject& object = behaviour.GetSceneObject();
        // Dead hostiles are passed over because one still present in the scene would be tracked
        // again and counted as destroyed a second time.
        if (object.GetScene() != scene ||
            dynamic_cast<const Kelvadon::Game::Enemy::IEnemy*>(&behaviour) == nullptr || IsDead(object)) {
            return;
        }
        // The walk meets the same object every frame, and more than once if several of its
        // behaviours are enemies; one entry for each object keeps the count right.
        if (std::none_of(live.begin(), live.end(), [&object](const Engine::Ref<Engine::SceneObject>& seen) {
                return seen.Get() == &object;
            })) {
            live.emplace_back(object);
        }
    });
}

void AttemptRecorder::End(bool won) {
    // Moved out first, as the reset destroys what _open holds.
    OpenAttempt attempt = std::move(*_open);
    _open.reset();
    attempt.Record.Won = won;
    attempt.Record.Frames = _runtime.GetTime().FrameCount() - attempt.StartFrame;
    if (auto* profile = ProjectService<Kelvadon::Game::Player::PlayerData>(_runtime)) {
        // The profile's total runs on across attempts, so the attempt's share is the difference:
        // 40 units at the start and 55 now give 15.
        attempt.Record.UnitsCollected = profile->CollectedUnits() - attempt.StartUnits;
        attempt.Record.Tier = profile->SelectedRobotIndex();
    }
    _attempts.push_back(attempt.Record);
    _runtime.GetLog().Info("robot-game: " + attempt.Record.Line());
    // Checked after the push, so this attempt counts: a limit of 3 quits as the third ends.
    // Without a limit the recorder never asks to quit.
    if (_limit && static_cast<std::int64_t>(_attempts.size()) >= *_limit) {
        _runtime.App().Quit();
    }
}

}  // namespace Autoplay
