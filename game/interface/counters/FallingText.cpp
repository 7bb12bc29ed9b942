/*
 * Passes text and colour on to the label and the fade on to the animator. The two references are
 * checked separately at the moment of use, so a missing animator shows up only in FadeOut, while
 * SetText and SetColor both go through Target and its check.
 */
#include "game/interface/counters/FallingText.h"

#include "engine/core/NullReferenceError.h"

namespace Kelvadon::Utils::UI::Counters {

Engine::Text& FallingText::Target() const {
    if (!_text) {
        throw Engine::NullReferenceError("FallingText on \"" + GetSceneObject().Name() +
                                         "\": _text is not set");
    }
    return *_text;
}

void FallingText::SetText(const std::string& text) {
    Target().SetText(text);
}

void FallingText::SetColor(const Engine::Color& color) {
    Target().SetColor(color);
}

void FallingText::FadeOut() {
    if (!_animator) {
        throw Engine::NullReferenceError("FallingText on \"" + GetSceneObject().Name() +
                                         "\": _animator is not set");
    }
    _animator->Play(_stateName, 0, 0.0f);
}

}  // namespace Kelvadon::Utils::UI::Counters
