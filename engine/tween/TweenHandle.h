#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Object;

// What a caller keeps of a tween it started: settings to chain right after starting it, and control.
// Copies refer to the same tween; an empty handle (or one whose tween has ended) ignores every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : _tween(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetUpdate(TweenUpdate update);
    // The number of loops, each restarting from the start value; -1 loops endlessly. Less than 1 (other
    // than -1) plays once.
    TweenHandle& SetLoops(int loops);
    // What KillTweensOf finds the tween by.
    TweenHandle& SetTarget(const void* target);
    // The tween is killed, without completing, once `object` is destroyed.
    TweenHandle& SetLink(Object& object);
    TweenHandle& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; with `complete`, sets the end value and runs the completion callbacks.
    void Kill(bool complete = false);

    bool IsValid() const { return _tween != nullptr; }
    bool IsActive() const { return _tween && _tween->IsActive(); }
    bool IsComplete() const { return _tween && _tween->IsComplete(); }
    Tween* Get() const { return _tween.get(); }

    // Completes in the update phase after the tween completes (at once when it already has); a tween that
    // is killed without completing cancels the wait (OperationCanceledError, which ends a task quietly).
    Task<void> AwaitCompletion() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a._tween == b._tween; }

private:
    std::shared_ptr<Tween> _tween;
};

}  // namespace Engine
