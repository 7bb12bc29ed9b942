/*
 * Pairs two configurable effect colours with a shadow found at run time: the schema lists only the
 * colours, while the shadow comes from the disabler's own object.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Shadow.h"
#include "game/interface/disablers/ElementDisablerBase.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

// Gives its shadow effect the disabled or the normal colour.
class ShadowColorDisabler : public ElementDisablerBase {
public:
    ShadowColorDisabler() = default;

    Engine::Shadow& Shadow() const;
    void SetIsDisable(bool value) override;

    static void Describe(Engine::Schema<ShadowColorDisabler>& schema) {
        schema.Field("_normalColor", &ShadowColorDisabler::_normalColor)
            .Field("_disableColor", &ShadowColorDisabler::_disableColor);
    }

private:
    // Mutable so that the const Shadow() can keep the component it finds.
    mutable Engine::Ref<Engine::Shadow> _shadow;
    Engine::Color _normalColor{};
    Engine::Color _disableColor{};
};

}  // namespace Kelvadon::Utils::UI::ElementDisabler
