/*
 * Binds the core components and their designer fields to the names that content files use. Those
 * strings are part of the data format: changing one means that existing files no longer match.
 */
#include "engine/data/CoreTypes.h"

#include "engine/core/PersistentObject.h"

namespace Engine {

void Describe(Schema<Camera>& schema) {
    schema.Field("_fieldOfView", &Camera::_fieldOfView)
        .Field("_nearClip", &Camera::_nearClip)
        .Field("_farClip", &Camera::_farClip);
}

void Describe(Schema<VirtualCamera>& schema) {
    schema.Field("_follow", &VirtualCamera::_follow).Field("_followOffset", &VirtualCamera::_followOffset);
}

void RegisterCoreTypes(TypeRegistry& types) {
    types.AddComponent<Camera>("Camera");
    types.AddComponent<VirtualCamera>("VirtualCamera");
    types.AddComponent<PersistentObject>("PersistentObject");
}

}  // namespace Engine
