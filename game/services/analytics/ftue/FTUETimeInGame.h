#pragma once

#include <vector>

#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"

namespace Engine {
class SignalBus;
class Time;
}  // namespace Engine

namespace Kelvadon::Game::Player {
class PlayerData;
}

namespace Kelvadon::Analytics::FTUE {

// Counts the play time of the profile and fires a TimeInGameEvent at each milestone of its schedule: within
// each step, every `Step` seconds of play until the play time passes the step's `UntilTime`. The counter
// lives on the profile's TimeInGame record, so it continues across runs and stays finished once the last
// step is passed. At most one milestone is sent per frame.
class FTUETimeInGame final : public Engine::IInitializable, public Engine::ITickable {
public:
    struct FTUEStep {
        float UntilTime = 0.0f;  // seconds of play up to which this step applies
        float Step = 0.0f;       // seconds between two milestones in this step

        static void Describe(Engine::Schema<FTUEStep>& schema);
    };

    struct Settings {
        std::vector<FTUEStep> FtueSteps{{120.0f, 10.0f}, {1200.0f, 30.0f}};

        static void Describe(Engine::Schema<Settings>& schema);
    };

    // The saved play-time record of the profile.
    struct Data {
        float TimeInGame = 0.0f;  // seconds of play counted so far
        float TargetTime = 0.0f;  // seconds of play at which the next milestone fires

        static void Describe(Engine::Schema<Data>& schema);
    };

    using Inject = Engine::Deps<Game::Player::PlayerData&, const Settings&, Engine::SignalBus&>;
    FTUETimeInGame(Game::Player::PlayerData& playerData, const Settings& settings,
                   Engine::SignalBus& signalBus);

    void Initialize() override;
    void Tick() override;

    const FTUEStep& CurrentStep() const { return _currentFtueStep; }

private:
    void UpdateFtueStep();
    void SendEvent(int timeSeconds);

    const Settings& _settings;
    Engine::SignalBus& _signalBus;
    FTUEStep _currentFtueStep;
    Data& _data;
    Engine::Time& _time;
};

}  // namespace Kelvadon::Analytics::FTUE
