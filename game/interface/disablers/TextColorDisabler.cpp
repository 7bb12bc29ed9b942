/*
 * Fetches the text through the base class's cached lookup on each switch, then writes one of two
 * colours.
 */
#include "game/interface/disablers/TextColorDisabler.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

Engine::Text& TextColorDisabler::Text() const {
    return OwnTarget(_text, "TextColorDisabler", "a Text");
}

void TextColorDisabler::SetIsDisable(bool value) {
    Text().SetColor(value ? _disableColor : _normalColor);
}

}  // namespace Kelvadon::Utils::UI::ElementDisabler
