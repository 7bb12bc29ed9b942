/*
 * Binds each navigation component type to the string by which content refers to it; changing a
 * string breaks content that uses the old one.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Engine {

void RegisterNavigationTypes(TypeRegistry& types) {
    types.AddComponent<NavMeshSurface>("NavMeshSurface");
    types.AddComponent<NavMeshSource>("NavMeshSource");
    types.AddComponent<NavMeshAgent>("NavMeshAgent");
}

}  // namespace Engine
