#pragma once

#include "engine/data/AssetRef.h"
#include "engine/data/Schema.h"
#include "game/foundation/pools/PoolObject.h"

namespace Kelvadon::Utils::Pools {

// One pool a PoolInstaller declares: the object template (its root carries a PoolObject) and the pool's
// initial size.
struct PoolObjectInfo {
    Engine::TemplateRef<PoolObject> Template;
    int Count = 0;

    static void Describe(Engine::Schema<PoolObjectInfo>& schema) {
        schema.Field("Template", &PoolObjectInfo::Template).Field("Count", &PoolObjectInfo::Count);
    }
};

}  // namespace Kelvadon::Utils::Pools
