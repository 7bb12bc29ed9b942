#include "game/app/loading/views/LoadingProcessView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Kelvadon::Core::LoadingService::LoadingViews {

Engine::Task<> LoadingProcessView::Show() {
    UpdateProgress(0.0f);
    co_await Engine::NextFrame();
}

Engine::Task<> LoadingProcessView::Hide() {
    co_await Engine::NextFrame();
}

// For example, 0.125 gives 12.5 and rounds to 12, 0.375 gives 37.5 and rounds to 38, and 1.2 is
// clamped and gives 100.
int LoadingProcessView::Percent(float progress) {
    // Clamping first keeps NaN out: std::clamp of NaN gives NaN, so it is mapped to 0 explicitly.
    const float clamped = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return static_cast<int>(std::nearbyint(100.0f * clamped));
}

void LoadingProcessView::UpdateProgress(float progress) {
    _progressFill->SetFillAmount(progress);
    try {
        _sliderText->SetText(fmt::format(fmt::runtime(_progressFormat), Percent(progress)));
    } catch (const fmt::format_error& error) {
        throw std::invalid_argument("LoadingProcessView on " + GetSceneObject().Name() +
                                    ": _progressFormat \"" + _progressFormat + "\" is not a valid format (" +
                                    error.what() + ")");
    }
}

}  // namespace Kelvadon::Core::LoadingService::LoadingViews
