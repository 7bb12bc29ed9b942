/*
 * Pairs two configurable sprites with an image found at run time: the schema lists only the
 * sprites, while the image comes from the disabler's own object.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Image.h"
#include "game/interface/disablers/ElementDisablerBase.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

// Shows the disabled or the normal sprite on its image.
class ImageSpriteDisabler : public ElementDisablerBase {
public:
    ImageSpriteDisabler() = default;

    Engine::Image& Image() const;
    void SetIsDisable(bool value) override;

    static void Describe(Engine::Schema<ImageSpriteDisabler>& schema) {
        schema.Field("_normal", &ImageSpriteDisabler::_normal)
            .Field("_disable", &ImageSpriteDisabler::_disable);
    }

private:
    // Mutable because Image() is const and still stores the image it finds.
    mutable Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Sprite> _normal{};
    Engine::Ref<Engine::Sprite> _disable{};
};

}  // namespace Kelvadon::Utils::UI::ElementDisabler
