#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Lifespan.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalBus.h"
#include "game/interface/popups/IPopupService.h"
#include "game/play/level/ILevelManager.h"

namespace Kelvadon::Game {

// Drives one attempt at one level in the Game scene: asks for the level, shows the start popup, starts play,
// reports the level's start, clearing and loss, and shows the win or lose popup whose closing restarts. The
// first ending of an attempt (finished or died) counts; a later one shows nothing and restarts nothing.
//
// Its waits and popup callbacks end with it (its lifespan ends when its context is disposed).
class GameHandler : public Engine::IInitializable, public Engine::HasLifespan {
public:
    struct Settings {
        float WinPopupDelaySeconds = 0.0f;
        float LosePopupDelaySeconds = 0.0f;

        static void Describe(Engine::Schema<Settings>& schema) {
            schema
                .Field("WinPopupDelaySeconds", &Settings::WinPopupDelaySeconds,
                       Engine::Seconds(Engine::AtLeast(0.0f)))
                .Field("LosePopupDelaySeconds", &Settings::LosePopupDelaySeconds,
                       Engine::Seconds(Engine::AtLeast(0.0f)));
        }
    };

    using Inject = Engine::Deps<const Settings&, Core::LevelSystem::ILevelManager&, Engine::SignalBus&,
                                Core::Popups::IPopupService&, Engine::Scene&>;
    GameHandler(const Settings& settings, Core::LevelSystem::ILevelManager& levelManager,
                Engine::SignalBus& signalBus, Core::Popups::IPopupService& popupService,
                Engine::Scene& scene);

    ~GameHandler() override = default;
    GameHandler(const GameHandler&) = delete;
    GameHandler& operator=(const GameHandler&) = delete;

    void Initialize() override;

    // Whole milliseconds of a delay in seconds, truncated.
    static int DelayMilliseconds(float seconds);

private:
    Engine::Task<> InitializeAsync();
    void OnLevelCleared();
    void OnLevelFinished();
    void OnPlayerDied();
    Engine::Task<> LevelFinishedAsync();
    Engine::Task<> PlayerDiedAsync();
    // Claims the attempt's ending; false when another ending came first.
    bool TryEnd();
    void Restart();

    const Settings& _settings;
    Core::LevelSystem::ILevelManager& _levelManager;
    Engine::SignalBus& _signalBus;
    Core::Popups::IPopupService& _popupService;
    Engine::Ref<Engine::Scene> _scene;
    std::vector<Engine::Subscription> _subscriptions;
    bool _ended = false;
    bool _restarted = false;
};

}  // namespace Kelvadon::Game
