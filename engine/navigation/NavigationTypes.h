#pragma once

namespace Engine {

class TypeRegistry;

// Registers the navigation components under the names content uses: "NavMeshSurface", "NavMeshSource",
// "NavMeshAgent".
void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace Engine
