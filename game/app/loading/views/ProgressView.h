#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"

namespace Kelvadon::Core::LoadingService::LoadingViews {

// The contract between the loading service and a loading view.
class ProgressView : public Engine::Behaviour {
public:
    // Completes when the view is shown.
    virtual Engine::Task<> Show() = 0;
    // Completes when the view has finished hiding.
    virtual Engine::Task<> Hide() = 0;
    // The fraction of steps completed, 0 to 1.
    virtual void UpdateProgress(float progress) = 0;

protected:
    ProgressView() = default;
    ProgressView(const ProgressView& other) = default;
};

}  // namespace Kelvadon::Core::LoadingService::LoadingViews
