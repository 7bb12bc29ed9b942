/*
 * Counts play time frame by frame and fires a milestone event each time the count passes the
 * target time. Initialize must run before Tick, because it picks the current step from the saved
 * time; until then the step is empty and Tick does nothing. Both times are changed directly in the
 * player data's record through a reference, so the player data must outlive this object.
 */
#include "game/services/analytics/ftue/FTUETimeInGame.h"

#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"
#include "game/services/analytics/events/TimeInGameEvent.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Analytics::FTUE {

namespace {
// The seconds truncated toward zero, held within the integer range (a damaged profile may hold any float).
int TruncatedSeconds(float seconds) {
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    // The comparison is negated so that NaN, which fails every comparison, is caught here and
    // never reaches the cast, which is undefined for it.
    if (!(seconds > -kLimit)) {
        return -static_cast<int>(kLimit);
    }
    if (!(seconds < kLimit)) {
        return static_cast<int>(kLimit);
    }
    return static_cast<int>(seconds);
}
}  // namespace

void FTUETimeInGame::FTUEStep::Describe(Engine::Schema<FTUEStep>& schema) {
    schema.Field("UntilTime", &FTUEStep::UntilTime)
        .Field("Step", &FTUEStep::Step, Engine::Seconds(Engine::Above(0.0f)));
}

void FTUETimeInGame::Settings::Describe(Engine::Schema<Settings>& schema) {
    schema.Field("FtueSteps", &Settings::FtueSteps);
}

void FTUETimeInGame::Data::Describe(Engine::Schema<Data>& schema) {
    schema.Field("TimeInGame", &Data::TimeInGame).Field("TargetTime", &Data::TargetTime);
}

FTUETimeInGame::FTUETimeInGame(Game::Player::PlayerData& playerData, const Settings& settings,
                               Engine::SignalBus& signalBus)
    : _settings(settings),
      _signalBus(signalBus),
      _data(playerData.TimeInGame),
      _time(Engine::Runtime::RequireCurrent().GetTime()) {}

void FTUETimeInGame::Initialize() {
    UpdateFtueStep();
    // Zero means no target was saved yet; any other target is kept, so a resumed profile does not
    // repeat milestones.
    if (_data.TargetTime == 0.0f) {
        _data.TargetTime = _currentFtueStep.Step;
    }
}

void FTUETimeInGame::Tick() {
    // An empty step marks the schedule as finished, and counting stops too.
    if (_currentFtueStep.UntilTime == 0.0f) {
        return;
    }
    _data.TimeInGame += _time.DeltaTime();
    if (!(_data.TimeInGame > _data.TargetTime)) {
        return;
    }
    SendEvent(TruncatedSeconds(_data.TargetTime));
    // The step changes before the target advances. With the default steps, passing 120 sends 120,
    // selects the 30-second step and sets the target to 150.
    if (_data.TimeInGame > _currentFtueStep.UntilTime) {
        UpdateFtueStep();
    }
    _data.TargetTime += _currentFtueStep.Step;
}

void FTUETimeInGame::UpdateFtueStep() {
    for (const FTUEStep& step : _settings.FtueSteps) {
        if (step.UntilTime > _data.TimeInGame) {
            _currentFtueStep = step;
            return;
        }
    }
    _currentFtueStep = FTUEStep{};
}

void FTUETimeInGame::SendEvent(int timeSeconds) {
    _signalBus.Fire(Events::TimeInGameEvent(timeSeconds));
}

}  // namespace Kelvadon::Analytics::FTUE
