/*
 * Fetches the image through the base class's cached lookup on each switch, then writes one of two
 * colours.
 */
#include "game/interface/disablers/ImageColorDisabler.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

Engine::Image& ImageColorDisabler::Image() const {
    return OwnTarget(_image, "ImageColorDisabler", "an Image");
}

void ImageColorDisabler::SetIsDisable(bool value) {
    Image().SetColor(value ? _disableColor : _normalColor);
}

}  // namespace Kelvadon::Utils::UI::ElementDisabler
