/*
 * Passes the string and colour straight on to the text element and leaves the fade to the
 * animator, keeping no progress of its own.
 */
#include "game/interface/counters/FallingText.h"

namespace Kelvadon::Utils::UI::Counters {

Engine::Text& FallingText::Target() const {
    return *_text;
}

void FallingText::SetText(const std::string& text) {
    Target().SetText(text);
}

void FallingText::SetColor(const Engine::Color& color) {
    Target().SetColor(color);
}

void FallingText::FadeOut() {
    _animator->Play(_stateName, 0, 0.0f);
}

}  // namespace Kelvadon::Utils::UI::Counters
