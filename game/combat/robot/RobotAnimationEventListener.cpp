/*
 * Turns the animation event into a shot, or nothing while no shooter is bound.
 */
#include "game/combat/robot/RobotAnimationEventListener.h"

namespace Kelvadon::Utils {

void RobotAnimationEventListener::Attack() {
    if (_shootingHandler != nullptr) {
        _shootingHandler->Fire();
    }
}

}  // namespace Kelvadon::Utils
