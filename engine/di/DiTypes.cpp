/*
 * Adds the two context components and the project description asset to a TypeRegistry, each under
 * a string equal to its class name.
 */
#include "engine/di/DiTypes.h"

#include "engine/di/ObjectContext.h"
#include "engine/di/ProjectContextDescription.h"
#include "engine/di/SceneContext.h"

namespace Engine {

void RegisterDiTypes(TypeRegistry& types) {
    types.AddComponent<SceneContext>("SceneContext");
    types.AddComponent<ObjectContext>("ObjectContext");
    types.AddAsset<ProjectContextDescription>("ProjectContextDescription");
}

}  // namespace Engine
