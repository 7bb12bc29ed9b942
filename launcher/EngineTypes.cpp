#include "launcher/EngineTypes.h"

#include "engine/data/CoreTypes.h"
#include "engine/di/DiTypes.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UITypes.h"

void RegisterEngineTypes(Engine::TypeRegistry& types) {
    Engine::RegisterCoreTypes(types);
    Engine::RegisterPhysicsTypes(types);
    Engine::RegisterDiTypes(types);
    types.AddComponent<Engine::NavMeshSurface>("NavMeshSurface");
    types.AddComponent<Engine::NavMeshSource>("NavMeshSource");
    types.AddComponent<Engine::NavMeshAgent>("NavMeshAgent");
    Engine::RegisterUITypes(types);
}
