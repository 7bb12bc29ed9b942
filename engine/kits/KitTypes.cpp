/*
 * Ties the type names content uses to this module's asset and component classes.
 */
#include "engine/kits/KitTypes.h"

#include "engine/kits/AudioClip.h"
#include "engine/kits/AudioSource.h"

namespace Engine {

void RegisterKitTypes(TypeRegistry& types) {
    types.AddAsset<AudioClip>("AudioClip");
    types.AddComponent<AudioSource>("AudioSource");
}

}  // namespace Engine
