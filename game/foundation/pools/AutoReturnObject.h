#pragma once

#include "engine/async/Routine.h"
#include "engine/async/Wait.h"
#include "engine/data/Schema.h"
#include "game/foundation/pools/PoolObject.h"

namespace Kelvadon::Utils::Pools {

// A pooled object that returns itself _durationSeconds of scaled game time after each spawn.
class AutoReturnObject : public PoolObject {
public:
    AutoReturnObject() = default;

    static void Describe(Engine::Schema<AutoReturnObject>& schema) {
        schema.Field("_durationSeconds", &AutoReturnObject::_durationSeconds);
    }

protected:
    // Builds the wait once; later changes of _durationSeconds do not change it.
    void OnCreated() override;
    // Starts the routine that waits, then hands the object back.
    void OnSpawn() override;

private:
    Engine::Routine ReturnAfterDuration();

    float _durationSeconds = 0.0f;
    Engine::WaitRequest _duration;
};

}  // namespace Kelvadon::Utils::Pools
