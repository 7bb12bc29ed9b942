/*
 * Fetches the shadow through the base class's cached lookup on each switch, then writes one of two
 * effect colours.
 */
#include "game/interface/disablers/ShadowColorDisabler.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

Engine::Shadow& ShadowColorDisabler::Shadow() const {
    return OwnTarget(_shadow, "ShadowColorDisabler", "a Shadow");
}

void ShadowColorDisabler::SetIsDisable(bool value) {
    Shadow().SetEffectColor(value ? _disableColor : _normalColor);
}

}  // namespace Kelvadon::Utils::UI::ElementDisabler
