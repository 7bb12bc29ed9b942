/*
 * Maps an impact strength to its text in records.
 */
#include "engine/kits/IHaptics.h"

namespace Engine {

const char* HapticImpactName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return "Light";
        case HapticImpact::Medium:
            return "Medium";
        case HapticImpact::Heavy:
            return "Heavy";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

}  // namespace Engine
