/*
 * Maps the marker type to the object's active flag and one animator bool, touching them through
 * SetType only when the type changes.
 */
#include "game/combat/robot/AttackSelector.h"

#include "engine/core/SceneObject.h"

namespace Kelvadon::Game::UI {

void AttackSelector::SetType(SelectType type) {
    if (type == _selectType) {
        return;
    }
    _selectType = type;
    UpdateView();
}

// The animator is optional: without one the marker still shows and hides. Hiding leaves the bool
// alone, since both shown types set it themselves.
void AttackSelector::UpdateView() {
    switch (_selectType) {
        case SelectType::None:
            GetSceneObject().SetActive(false);
            break;
        case SelectType::Visible:
            GetSceneObject().SetActive(true);
            if (Engine::Animator* animator = _animator.Get()) {
                animator->SetBool(_canAttack, false);
            }
            break;
        case SelectType::CanAttack:
            GetSceneObject().SetActive(true);
            if (Engine::Animator* animator = _animator.Get()) {
                animator->SetBool(_canAttack, true);
            }
            break;
    }
}

}  // namespace Kelvadon::Game::UI
