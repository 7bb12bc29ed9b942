#pragma once

#include "engine/async/Task.h"

namespace Kelvadon::Core::LoadingService {

// One loading step.
class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual Engine::Task<> Execute() = 0;
};

}  // namespace Kelvadon::Core::LoadingService
