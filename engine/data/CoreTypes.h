#pragma once

#include "engine/core/Camera.h"
#include "engine/data/Schema.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

// Designer fields of the core's components.
void Describe(Schema<Camera>& schema);
void Describe(Schema<VirtualCamera>& schema);

// Registers the core's component types under the names content uses: "Camera", "VirtualCamera".
void RegisterCoreTypes(TypeRegistry& types);

}  // namespace Engine
