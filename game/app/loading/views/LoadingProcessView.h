#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/loading/views/ProgressView.h"

namespace Kelvadon::Core::LoadingService::LoadingViews {

// The progress screen: a fill bar and a percentage text. It goes away with the loader scene.
class LoadingProcessView : public ProgressView {
public:
    LoadingProcessView() = default;

    // Shows 0, then completes in the next frame.
    Engine::Task<> Show() override;
    // Completes in the next frame; changes nothing on screen.
    Engine::Task<> Hide() override;
    // The bar's fill amount := progress (unchanged); the text := _progressFormat with {0} replaced by
    // Percent(progress).
    void UpdateProgress(float progress) override;

    // 100 x progress clamped to 0..1, rounded to the nearest whole number, halves to the even neighbour.
    static int Percent(float progress);

    static void Describe(Engine::Schema<LoadingProcessView>& schema) {
        schema.Required("_progressFill", &LoadingProcessView::_progressFill)
            .Field("_progressFormat", &LoadingProcessView::_progressFormat)
            .Required("_sliderText", &LoadingProcessView::_sliderText);
    }

private:
    Engine::Ref<Engine::Image> _progressFill;
    std::string _progressFormat = "Loading {0}%...";
    Engine::Ref<Engine::Text> _sliderText;
};

}  // namespace Kelvadon::Core::LoadingService::LoadingViews
