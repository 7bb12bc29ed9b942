#pragma once

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumSchema.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Game::UI {

// The target marker over a hostile: hidden, shown, or shown as in reach (the animator bool "CanAttack").
class AttackSelector : public Engine::Behaviour {
public:
    enum class SelectType {
        None = 0,       // marker hidden
        Visible = 1,    // marker shown, target not in reach
        CanAttack = 2,  // marker shown, target in reach
    };

    AttackSelector() = default;
    AttackSelector(const AttackSelector&) = default;

    SelectType Type() const { return _selectType; }
    // A value other than the current one is stored and shown; the current one changes nothing.
    void SetType(SelectType type);
    // None deactivates the marker's object; Visible and CanAttack activate it, then set "CanAttack".
    void UpdateView();

    static void Describe(Engine::Schema<AttackSelector>& schema) {
        schema.Field("_animator", &AttackSelector::_animator);
    }

private:
    Engine::Ref<Engine::Animator> _animator;
    std::int32_t _canAttack = Engine::Animator::StringToHash("CanAttack");
    SelectType _selectType = SelectType::None;
};

inline void Describe(Engine::EnumSchema<AttackSelector::SelectType>& schema) {
    schema.Value("None", AttackSelector::SelectType::None)
        .Value("Visible", AttackSelector::SelectType::Visible)
        .Value("CanAttack", AttackSelector::SelectType::CanAttack);
}

}  // namespace Kelvadon::Game::UI
