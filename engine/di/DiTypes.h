#pragma once

#include "engine/data/TypeRegistry.h"

namespace Engine {

// Registers the container's types under the names content uses: the components "SceneContext" and
// "ObjectContext" (fields "AssetInstallers", then "Installers") and the asset "ProjectContextDescription".
void RegisterDiTypes(TypeRegistry& types);

}  // namespace Engine
