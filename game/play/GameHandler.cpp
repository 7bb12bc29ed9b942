/*
 * Runs the attempt as a chain of signals and popups. Initialize subscribes and starts the load;
 * closing the start popup fires LevelStarted; a finish or a death then leads through a delay to a
 * popup whose closing restarts. Two one-way flags carry the state: _ended admits one ending and
 * _restarted one restart, and since nothing here clears them, a handler serves a single attempt.
 * Each coroutine is launched with Forget and ties itself to the handler's lifespan before it does
 * anything else.
 */
#include "game/play/GameHandler.h"

#include <stdexcept>

#include "engine/async/Wait.h"
#include "game/foundation/signals/LevelCleared.h"
#include "game/foundation/signals/LevelFinished.h"
#include "game/foundation/signals/LevelStarted.h"
#include "game/foundation/signals/PlayerDied.h"
#include "game/interface/popups/concrete/LosePopup.h"
#include "game/interface/popups/concrete/StartGamePopup.h"
#include "game/interface/popups/concrete/WinPopup.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"

namespace Kelvadon::Game {

using Analytics::ResultStatus;
using Analytics::Events::LevelEndedEvent;
using Analytics::Events::LevelStartedEvent;
using Core::Popups::CanvasSortOrder;

GameHandler::GameHandler(const Settings& settings, Core::LevelSystem::ILevelManager& levelManager,
                         Engine::SignalBus& signalBus, Core::Popups::IPopupService& popupService,
                         Engine::Scene& scene)
    : _settings(settings),
      _levelManager(levelManager),
      _signalBus(signalBus),
      _popupService(popupService),
      _scene(&scene) {}

int GameHandler::DelayMilliseconds(float seconds) {
    // The cast drops the fraction: 1.5 seconds gives 1500, while 0.0005 seconds gives 0.
    return static_cast<int>(seconds * 1000.0f);
}

void GameHandler::Initialize() {
    // All three subscriptions are made before loading begins, so a signal fired while the level is
    // being created already has its handler.
    _subscriptions.push_back(_signalBus.Subscribe<Core::PlayerDied>([this] { OnPlayerDied(); }));
    _subscriptions.push_back(_signalBus.Subscribe<Core::LevelCleared>([this] { OnLevelCleared(); }));
    _subscriptions.push_back(_signalBus.Subscribe<Core::LevelFinished>([this] { OnLevelFinished(); }));
    InitializeAsync().Forget();
}

Engine::Task<> GameHandler::InitializeAsync() {
    co_await Engine::OwnedBy(GetLifespan());
    if (!_scene) {
        throw std::runtime_error("the Game scene is gone");
    }
    co_await _levelManager.LoadLevelAsync(*_scene);
    _popupService.ShowPopup<Core::Popups::Concrete::StartGamePopup>(
        nullptr, GetLifespan().Guard([this](std::optional<bool>) {
            _signalBus.Fire<Core::LevelStarted>();
            _signalBus.Fire(LevelStartedEvent(_levelManager.ActualLevel()));
        }),
        CanvasSortOrder::Default);
}

void GameHandler::OnLevelCleared() {
    // Must come before UnlockNextLevel, because ActualLevel is completed levels + 1. With 4 levels
    // completed the event carries 5; after the unlock the same call would give 6.
    _signalBus.Fire(LevelEndedEvent(_levelManager.ActualLevel(), ResultStatus::Success));
    _levelManager.UnlockNextLevel();
}

void GameHandler::OnLevelFinished() {
    if (TryEnd()) {
        LevelFinishedAsync().Forget();
    }
}

void GameHandler::OnPlayerDied() {
    if (TryEnd()) {
        PlayerDiedAsync().Forget();
    }
}

Engine::Task<> GameHandler::LevelFinishedAsync() {
    co_await Engine::OwnedBy(GetLifespan());
    co_await Engine::Delay(DelayMilliseconds(_settings.WinPopupDelaySeconds));
    _popupService.ShowPopup<Core::Popups::Concrete::WinPopup>(
        nullptr, GetLifespan().Guard([this](std::optional<bool>) { Restart(); }), CanvasSortOrder::Default);
}

Engine::Task<> GameHandler::PlayerDiedAsync() {
    co_await Engine::OwnedBy(GetLifespan());
    // Reported ahead of the delay, so the failure is recorded at the moment of death however long
    // the popup is held back.
    _signalBus.Fire(LevelEndedEvent(_levelManager.ActualLevel(), ResultStatus::Failure));
    co_await Engine::Delay(DelayMilliseconds(_settings.LosePopupDelaySeconds));
    _popupService.ShowPopup<Core::Popups::Concrete::LosePopup>(
        nullptr, GetLifespan().Guard([this](std::optional<bool>) { Restart(); }), CanvasSortOrder::Default);
}

bool GameHandler::TryEnd() {
    if (_ended) {
        return false;
    }
    _ended = true;
    return true;
}

void GameHandler::Restart() {
    // A popup result delivered more than once still asks the level manager for one restart.
    if (_restarted) {
        return;
    }
    _restarted = true;
    _levelManager.RestartLevel();
}

}  // namespace Kelvadon::Game
