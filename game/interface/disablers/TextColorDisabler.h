/*
 * Pairs two configurable colours with a text found at run time: the schema lists only the colours,
 * while the text comes from the disabler's own object.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Text.h"
#include "game/interface/disablers/ElementDisablerBase.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

// Paints its text in the disabled or the normal colour.
class TextColorDisabler : public ElementDisablerBase {
public:
    TextColorDisabler() = default;

    Engine::Text& Text() const;
    void SetIsDisable(bool value) override;

    static void Describe(Engine::Schema<TextColorDisabler>& schema) {
        schema.Field("_normalColor", &TextColorDisabler::_normalColor)
            .Field("_disableColor", &TextColorDisabler::_disableColor);
    }

private:
    // Mutable because Text() is const and still stores the component it finds.
    mutable Engine::Ref<Engine::Text> _text;
    Engine::Color _normalColor{};
    Engine::Color _disableColor{};
};

}  // namespace Kelvadon::Utils::UI::ElementDisabler
