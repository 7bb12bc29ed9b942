/*
 * Carries a tween through its loops to one of two ends, killed or completed. Advance and a
 * completing Kill both set the end value before calling Complete, and once either flag is set
 * further calls return early.
 */
#include "engine/tween/Tween.h"

#include <exception>
#include <string>

#include "engine/core/Runtime.h"

namespace Engine {

void Tween::ApplyProgress() {
    Apply(EaseValue(_ease, _elapsed / _duration), false);
}

void Tween::Advance(float deltaTime) {
    if (!IsActive()) {
        return;
    }
    if (_linked && !_link) {
        _killed = true;
        return;
    }
    // Written as a negation so that NaN also lands here; it keeps ApplyProgress from dividing by
    // 0.
    if (!(_duration > 0.0f)) {
        // Without a duration every advance plays one whole loop.
        Apply(1.0f, true);
        if (_loops >= 0 && ++_completedLoops >= _loops) {
            Complete();
        }
        return;
    }
    _elapsed += deltaTime;
    // One long frame can finish several loops: with duration 1, 3 loops and 2.3 seconds elapsed,
    // two loops are counted and the value is applied once, at 0.3.
    while (_elapsed >= _duration) {
        const bool last = _loops >= 0 && _completedLoops + 1 >= _loops;
        ++_completedLoops;
        if (last) {
            _elapsed = _duration;
            Apply(1.0f, true);
            Complete();
            return;
        }
        _elapsed -= _duration;
    }
    ApplyProgress();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (!complete) {
        _killed = true;
        return;
    }
    if (_loops > _completedLoops) {
        _completedLoops = _loops;
    }
    _elapsed = _duration;
    Apply(1.0f, true);
    Complete();
}

void Tween::Complete() {
    // Set before the callbacks run, so one that kills this tween again does nothing.
    _completed = true;
    const std::function<void()> first = std::move(_firstOnComplete);
    _firstOnComplete = nullptr;
    const std::vector<std::function<void()>> more = std::move(_moreOnComplete);
    _moreOnComplete.clear();
    const auto run = [this](const std::function<void()>& callback) {
        try {
            callback();
        } catch (const std::exception& e) {
            if (!Runtime::Exists(_owner)) {
                throw;
            }
            _owner->GetLog().Error(std::string("tween completion callback failed: ") + e.what());
        }
    };
    if (first) {
        run(first);
    }
    for (const auto& callback : more) {
        run(callback);
    }
}

}  // namespace Engine
