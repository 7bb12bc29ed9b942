/*
 * Drives one canvas group's alpha with tweens of a shared duration and awaits each tween, so a
 * caller awaiting Show or Hide resumes when that fade completes.
 */
#include "game/app/loading/views/SplashScreenView.h"

#include "engine/tween/TweenHandle.h"
#include "engine/ui/UITweens.h"

namespace Kelvadon::Core::LoadingService::LoadingViews {

Engine::Task<> SplashScreenView::Show() {
    Engine::CanvasGroup& group = RequireGroup();
    // Set before the tween is created, so the fade in starts from 0 even if the group was left
    // opaque.
    group.SetAlpha(0.0f);
    Engine::TweenHandle fade = Engine::TweenAlpha(group, 1.0f, _duration);
    Engine::Task<> faded = fade.AwaitCompletion();
    co_await faded;
}

Engine::Task<> SplashScreenView::Hide() {
    Engine::TweenHandle fade = Engine::TweenAlpha(RequireGroup(), 0.0f, _duration);
    Engine::Task<> faded = fade.AwaitCompletion();
    co_await faded;
}

void SplashScreenView::UpdateProgress(float /*progress*/) {}

Engine::CanvasGroup& SplashScreenView::RequireGroup() const {
    return *_canvasGroup;
}

}  // namespace Kelvadon::Core::LoadingService::LoadingViews
