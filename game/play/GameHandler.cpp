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

GameHandler::~GameHandler() {
    *_alive = false;
}

int GameHandler::DelayMilliseconds(float seconds) {
    return static_cast<int>(seconds * 1000.0f);
}

void GameHandler::Initialize() {
    _subscriptions.push_back(_signalBus.Subscribe<Core::PlayerDied>([this] { OnPlayerDied(); }));
    _subscriptions.push_back(_signalBus.Subscribe<Core::LevelCleared>([this] { OnLevelCleared(); }));
    _subscriptions.push_back(_signalBus.Subscribe<Core::LevelFinished>([this] { OnLevelFinished(); }));
    InitializeAsync().Forget();
}

Engine::Task<> GameHandler::InitializeAsync() {
    if (!_scene) {
        throw std::runtime_error("the Game scene is gone");
    }
    std::shared_ptr<bool> alive = _alive;
    co_await _levelManager.LoadLevelAsync(*_scene);
    if (!*alive) {
        co_return;
    }
    _popupService.ShowPopup<Core::Popups::Concrete::StartGamePopup>(
        nullptr,
        [this, alive](std::optional<bool>) {
            if (!*alive) {
                return;
            }
            _signalBus.Fire<Core::LevelStarted>();
            _signalBus.Fire(LevelStartedEvent(_levelManager.ActualLevel()));
        },
        CanvasSortOrder::Default);
}

void GameHandler::OnLevelCleared() {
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
    std::shared_ptr<bool> alive = _alive;
    co_await Engine::Delay(DelayMilliseconds(_settings.WinPopupDelaySeconds));
    if (!*alive) {
        co_return;
    }
    _popupService.ShowPopup<Core::Popups::Concrete::WinPopup>(
        nullptr,
        [this, alive](std::optional<bool>) {
            if (*alive) {
                Restart();
            }
        },
        CanvasSortOrder::Default);
}

Engine::Task<> GameHandler::PlayerDiedAsync() {
    _signalBus.Fire(LevelEndedEvent(_levelManager.ActualLevel(), ResultStatus::Failure));
    std::shared_ptr<bool> alive = _alive;
    co_await Engine::Delay(DelayMilliseconds(_settings.LosePopupDelaySeconds));
    if (!*alive) {
        co_return;
    }
    _popupService.ShowPopup<Core::Popups::Concrete::LosePopup>(
        nullptr,
        [this, alive](std::optional<bool>) {
            if (*alive) {
                Restart();
            }
        },
        CanvasSortOrder::Default);
}

bool GameHandler::TryEnd() {
    if (_ended) {
        return false;
    }
    _ended = true;
    return true;
}

void GameHandler::Restart() {
    if (_restarted) {
        return;
    }
    _restarted = true;
    _levelManager.RestartLevel();
}

}  // namespace Kelvadon::Game
