#pragma once

#include <functional>

#include "game/app/loading/IAsyncOperation.h"

namespace Kelvadon::Core::LoadingService::Operations {

// A step that calls a function and awaits the task it returns.
class FuncOperation : public IAsyncOperation {
public:
    explicit FuncOperation(std::function<Engine::Task<>()> func) : _func(std::move(func)) {}

    Engine::Task<> Execute() override { co_await _func(); }

private:
    std::function<Engine::Task<>()> _func;
};

}  // namespace Kelvadon::Core::LoadingService::Operations
