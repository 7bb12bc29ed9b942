#pragma once

#include <functional>

#include "game/app/loading/IAsyncOperation.h"

namespace Kelvadon::Core::LoadingService::Operations {

// A step that runs an action, then waits one frame.
class ActionOperation : public IAsyncOperation {
public:
    explicit ActionOperation(std::function<void()> action) : _action(std::move(action)) {}

    Engine::Task<> Execute() override {
        _action();
        co_await Engine::NextFrame();
    }

private:
    std::function<void()> _action;
};

}  // namespace Kelvadon::Core::LoadingService::Operations
