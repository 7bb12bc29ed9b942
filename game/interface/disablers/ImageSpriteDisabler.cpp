/*
 * Fetches the image through the base class's cached lookup on each switch, then hands it one of
 * two sprites.
 */
#include "game/interface/disablers/ImageSpriteDisabler.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

Engine::Image& ImageSpriteDisabler::Image() const {
    return OwnTarget(_image, "ImageSpriteDisabler", "an Image");
}

void ImageSpriteDisabler::SetIsDisable(bool value) {
    Image().SetSprite((value ? _disable : _normal).Get());
}

}  // namespace Kelvadon::Utils::UI::ElementDisabler
