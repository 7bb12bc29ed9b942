#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/loading/views/ProgressView.h"

namespace Kelvadon::Core::LoadingService::LoadingViews {

// A view that fades in and out and shows no progress.
class SplashScreenView : public ProgressView {
public:
    SplashScreenView() = default;

    // Opacity 0 at once, then a fade to 1 over _duration; completes with the fade.
    Engine::Task<> Show() override;
    // A fade from the current opacity to 0 over _duration; completes with the fade.
    Engine::Task<> Hide() override;
    // Shows no progress.
    void UpdateProgress(float progress) override;

    static void Describe(Engine::Schema<SplashScreenView>& schema) {
        schema.Required("_canvasGroup", &SplashScreenView::_canvasGroup)
            .Field("_duration", &SplashScreenView::_duration);
    }

private:
    Engine::CanvasGroup& RequireGroup() const;

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    float _duration = 0.0f;
};

}  // namespace Kelvadon::Core::LoadingService::LoadingViews
