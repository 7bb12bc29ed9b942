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

    // The pool makes its first members at once, so their count is held to what a phone holds.
    static constexpr int kMaxCount = 1000;

    static void Describe(Engine::Schema<PoolObjectInfo>& schema) {
        schema.Field("Template", &PoolObjectInfo::Template)
            .Field("Count", &PoolObjectInfo::Count, Engine::Count(Engine::Between(0, kMaxCount)));
    }
};

}  // namespace Kelvadon::Utils::Pools
