/*
 * Pairs two configurable colours with an image found at run time: the schema lists only the
 * colours, while the image comes from the disabler's own object.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Image.h"
#include "game/interface/disablers/ElementDisablerBase.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

// Paints its image in the disabled or the normal colour.
class ImageColorDisabler : public ElementDisablerBase {
public:
    ImageColorDisabler() = default;

    Engine::Image& Image() const;
    void SetIsDisable(bool value) override;

    static void Describe(Engine::Schema<ImageColorDisabler>& schema) {
        schema.Field("_normalColor", &ImageColorDisabler::_normalColor)
            .Field("_disableColor", &ImageColorDisabler::_disableColor);
    }

private:
    // Mutable so that the const Image() can fill it on first use.
    mutable Engine::Ref<Engine::Image> _image;
    Engine::Color _normalColor{};
    Engine::Color _disableColor{};
};

}  // namespace Kelvadon::Utils::UI::ElementDisabler
