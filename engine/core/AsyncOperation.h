#pragma once

#include <exception>
#include <string>

#include "engine/core/Event.h"

namespace Engine {

// Something that completes on a later frame (a scene load, an asset load). engine/async makes it awaitable.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : _progress; }
    // Set when the operation ended in failure; awaiting it then rethrows.
    std::exception_ptr Failure() const { return _failure; }

    // Raised once, when the operation completes.
    Event<> Completed;

    void SetProgress(float progress) { _progress = progress; }
    void Complete() {
        if (_done) {
            return;
        }
        _done = true;
        Completed.Raise();
    }
    void Fail(std::exception_ptr failure) {
        _failure = std::move(failure);
        Complete();
    }

private:
    bool _done = false;
    float _progress = 0.0f;
    std::exception_ptr _failure;
};

}  // namespace Engine
