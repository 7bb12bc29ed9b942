/*
 * Runs the registration of each engine module on one shared registry, so content can name types
 * from all of them, the kits' audio types included. AllTypesOf calls it before the game's own
 * registration.
 */
#include "engine/loop/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/data/CoreTypes.h"
#include "engine/di/DiTypes.h"
#include "engine/kits/KitTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UITypes.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterCoreTypes(types);
    RegisterPhysicsTypes(types);
    RegisterDiTypes(types);
    RegisterAnimationTypes(types);
    RegisterNavigationTypes(types);
    RegisterUITypes(types);
    RegisterKitTypes(types);
}

}  // namespace Engine
