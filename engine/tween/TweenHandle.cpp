/*
 * Writes settings straight into the shared tween, so a change shows at its next advance and
 * through every copy of the handle. AwaitCompletion turns the tween's two ends into a normal
 * return or a cancellation.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/async/Wait.h"
#include "engine/core/Object.h"

namespace Engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (_tween) {
        _tween->_ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(TweenUpdate update) {
    if (_tween) {
        _tween->_update = update;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
    if (_tween) {
        _tween->_loops = loops == -1 ? -1 : std::max(1, loops);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (_tween) {
        _tween->_target = target;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLink(Object& object) {
    if (_tween) {
        _tween->_link = Ref<Object>(object);
        // Tells a tween whose linked object is gone from one that was never linked: _link is empty
        // in both cases.
        _tween->_linked = true;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (_tween && callback) {
        if (!_tween->_firstOnComplete) {
            _tween->_firstOnComplete = std::move(callback);
        } else {
            _tween->_moreOnComplete.push_back(std::move(callback));
        }
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (_tween) {
        _tween->Kill(complete);
    }
}

Task<void> TweenHandle::AwaitCompletion() const {
    // The coroutine holds its own reference, because the handle it was called on may be a
    // temporary that is gone before the wait ends.
    const std::shared_ptr<Tween> tween = _tween;
    if (!tween) {
        co_return;
    }
    if (tween->IsActive()) {
        // Named rather than a temporary of the co_await expression: g++ 12 destroys such temporaries twice.
        auto ended = [tween] { return !tween->IsActive(); };
        co_await WaitUntil(ended);
    }
    // The tween is no longer active here, so not complete means killed.
    if (!tween->IsComplete()) {
        throw OperationCanceledError();
    }
}

}  // namespace Engine
