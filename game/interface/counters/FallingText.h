#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Text.h"

namespace Kelvadon::Utils::UI::Counters {

// The short-lived text a FallingCounter spawns: its string and colour, and the fade its animator plays.
class FallingText : public Engine::Behaviour {
public:
    FallingText() = default;

    void SetText(const std::string& text);
    void SetColor(const Engine::Color& color);
    // Plays the animator state `_stateName` on layer 0 from its beginning.
    void FadeOut();

    static void Describe(Engine::Schema<FallingText>& schema) {
        schema.Required("_text", &FallingText::_text)
            .Required("_animator", &FallingText::_animator)
            .Field("_stateName", &FallingText::_stateName);
    }

private:
    Engine::Text& Target() const;

    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Animator> _animator;
    std::string _stateName = "text_fade";
};

}  // namespace Kelvadon::Utils::UI::Counters
