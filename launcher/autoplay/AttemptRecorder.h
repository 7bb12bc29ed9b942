#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/play/level/WinConditionType.h"

namespace Autoplay {

// One attempt at a level, from the load of its Game scene to its win or lose popup.
struct AttemptRecord {
    // Counted from 1 within the run.
    int Number = 0;
    // The level number the game reports (completed levels + 1 when the attempt began).
    int Level = 0;
    Kelvadon::Game::Level::WinConditions::WinConditionType Condition{};
    bool Won = false;
    std::int64_t Frames = 0;
    int HostilesDestroyed = 0;
    int UnitsCollected = 0;
    // The selected robot tier when the attempt ended (0: the starting robot).
    int Tier = 0;

    // "attempt 2: level 2, KillAll, won, 1234 frames, 3 hostiles destroyed, 0 units collected, tier 0"
    std::string Line() const;
};

// Follows the attempts of a run, whoever plays them, and writes one information line to the log for each
// (robot-game: attempt ...). With a limit it asks the application to quit once that many attempts have
// ended, so the run ends through the normal quit and the profile is saved. An attempt begins when a Game
// scene loads and ends when its win or lose popup comes up; what it reports is read from the profile, the
// level manager and the hostiles of the Game scene. A runtime service (AttemptRecorder::Attach).
class AttemptRecorder {
public:
    // The EndOfFrame hook that looks: after the frame's work, before its destructions.
    static constexpr int HookOrder = 1 << 19;

    AttemptRecorder(Engine::Runtime& runtime, std::optional<std::int64_t> limit);
    ~AttemptRecorder();
    AttemptRecorder(const AttemptRecorder&) = delete;
    AttemptRecorder& operator=(const AttemptRecorder&) = delete;

    static AttemptRecorder& Attach(Engine::Runtime& runtime,
                                   std::optional<std::int64_t> limit = std::nullopt);
    static AttemptRecorder* Find(Engine::Runtime& runtime);

    // The attempts that have ended, in order.
    const std::vector<AttemptRecord>& Attempts() const { return _attempts; }
    // Whether an attempt is under way.
    bool InAttempt() const { return _open.has_value(); }

private:
    struct OpenAttempt {
        AttemptRecord Record;
        Engine::Ref<Engine::Scene> Scene;
        std::int64_t StartFrame = 0;
        int StartUnits = 0;
        std::vector<Engine::Ref<Engine::SceneObject>> LiveHostiles;
    };

    void Look();
    void Begin(Engine::Scene& game);
    void CountHostiles(OpenAttempt& attempt);
    void End(bool won);

    Engine::Runtime& _runtime;
    std::optional<std::int64_t> _limit;
    Engine::HookToken _hook;
    Engine::Ref<Engine::Scene> _lastGameScene;
    std::optional<OpenAttempt> _open;
    std::vector<AttemptRecord> _attempts;
};

}  // namespace Autoplay
