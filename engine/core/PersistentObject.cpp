/*
 * Moves the whole hierarchy, from its root, into the persistent scene on start.
 */
#include "engine/core/PersistentObject.h"

#include "engine/core/Runtime.h"

namespace Engine {

void PersistentObject::OnStart() {
    GetRuntime().Scenes().MakePersistent(GetSceneObject().Root());
}

}  // namespace Engine
