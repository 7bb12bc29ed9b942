/*
 * Fills one registry with the engine modules' types by calling each module's own registration
 * function in turn; types of a module whose call is left out are not registered here.
 */
#include "launcher/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/data/CoreTypes.h"
#include "engine/di/DiTypes.h"
#include "engine/kits/KitTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UITypes.h"

void RegisterEngineTypes(Engine::TypeRegistry& types) {
    Engine::RegisterCoreTypes(types);
    Engine::RegisterPhysicsTypes(types);
    Engine::RegisterDiTypes(types);
    Engine::RegisterAnimationTypes(types);
    Engine::RegisterNavigationTypes(types);
    Engine::RegisterUITypes(types);
    Engine::RegisterKitTypes(types);
}
