#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/EnumSchema.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Object;
class Runtime;

// The part of the frame in which a tween advances.
enum class TweenUpdate {
    Normal,    // every frame after the behaviours' updates, by scaled time
    Late,      // every frame after the late updates, by scaled time
    Fixed,     // every fixed step, by the fixed delta
    RealTime,  // every frame with the normal ones, by unscaled time (ignores the time scale)
};

inline void Describe(EnumSchema<TweenUpdate>& schema) {
    schema.Value("Normal", TweenUpdate::Normal)
        .Value("Late", TweenUpdate::Late)
        .Value("Fixed", TweenUpdate::Fixed)
        .Value("RealTime", TweenUpdate::RealTime);
}

// A change of a value over time: each advance sets the value for the eased share of the way from the start
// value (read when the tween is made) to the end value. It runs once, or a number of loops (or endlessly),
// each loop restarting from the start value; when its last loop ends it sets the end value exactly and
// runs its completion callbacks, in the order they were added. Killed, it stops where it is and runs
// nothing, unless it is killed with completion. A tween linked to an engine object is killed, without
// completing, once that object is destroyed.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    float Duration() const { return _duration; }
    Ease GetEase() const { return _ease; }
    TweenUpdate Update() const { return _update; }
    // Loops to play; -1 plays endlessly.
    int Loops() const { return _loops; }
    const void* Target() const { return _target; }

    // Neither completed nor killed.
    bool IsActive() const { return !_completed && !_killed; }
    bool IsComplete() const { return _completed; }
    // Seconds into the current loop.
    float Elapsed() const { return _elapsed; }
    int CompletedLoops() const { return _completedLoops; }

protected:
    explicit Tween(float duration) : _duration(duration) {}
    // Sets the value for the eased share `share` of the way; `atEnd`: set exactly the end value.
    virtual void Apply(float share, bool atEnd) = 0;

private:
    friend class TweenManager;
    friend class TweenHandle;

    void Advance(float deltaTime);
    void Kill(bool complete);
    void Complete();
    void ApplyProgress();

    float _duration;
    // The runtime whose log receives failures of completion callbacks.
    Runtime* _owner = nullptr;
    Ease _ease = kDefaultEase;
    TweenUpdate _update = TweenUpdate::Normal;
    int _loops = 1;
    const void* _target = nullptr;
    Ref<Object> _link;
    bool _linked = false;
    // The first completion callback is kept in the tween itself (most tweens have one, and a tween's block
    // is reused), the others after it.
    std::function<void()> _firstOnComplete;
    std::vector<std::function<void()>> _moreOnComplete;
    float _elapsed = 0.0f;
    int _completedLoops = 0;
    bool _completed = false;
    bool _killed = false;
};

}  // namespace Engine
