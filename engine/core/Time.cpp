/*
 * Advances the frame clock once per BeginFrame and lets the fixed clock catch up in
 * TryBeginFixedStep, which is called until it returns false, with EndFixedStep after each step.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

void Time::SetTimeScale(float scale) {
    // The negated comparison also rejects NaN, which a test for scale < 0 would let through.
    if (!(scale >= 0.0f)) {
        throw std::invalid_argument("time scale must be zero or positive");
    }
    _timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw std::invalid_argument("fixed delta time must be positive");
    }
    _fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw std::invalid_argument("maximum delta time must be positive");
    }
    _maximumDeltaTime = seconds;
}

void Time::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    _unscaledDeltaTime = unscaledDelta;
    _unscaledTime += unscaledDelta;
    // The limit applies before the scale: a 0.5 s frame with a limit of 0.25 s and scale 2
    // advances 0.5 s.
    _deltaTime = std::min(unscaledDelta, _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    ++_frameCount;
}

// With a step of 0.02 s, a first frame of 0.05 s gives two steps; the remaining 0.01 s counts
// towards the next frame.
bool Time::TryBeginFixedStep() {
    // A fixed step runs while the fixed clock can advance without passing the frame clock.
    if (_fixedTime + _fixedDeltaTime > _time + 1e-9) {
        return false;
    }
    _fixedTime += _fixedDeltaTime;
    _inFixedStep = true;
    return true;
}

}  // namespace Engine
