#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "engine/di/Installer.h"
#include "engine/di/MemoryPool.h"
#include "game/foundation/pools/PoolObject.h"
#include "game/foundation/pools/PoolObjectInfo.h"

namespace Kelvadon::Utils::Pools {

// Declares one pooled factory per listed template and the factory service that finds them. Installed by
// code into a context that holds a bound PoolInstaller::Settings.
class PoolInstaller : public Engine::Installer {
public:
    struct Settings {
        const std::vector<PoolObjectInfo>& ObjectsInfo() const { return _objectsInfo; }
        void SetObjectsInfo(std::vector<PoolObjectInfo> objectsInfo) {
            _objectsInfo = std::move(objectsInfo);
        }

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("ObjectsInfo", &Settings::_objectsInfo);
        }

    private:
        std::vector<PoolObjectInfo> _objectsInfo;
    };

    // The pool of PoolObject members spawned at a position.
    class PoolObjectMemoryPool : public Engine::MemoryPool<PoolObject, glm::vec3> {};

    // For each listed template, in order: a PoolObject::Factory made with the template (so its name is the
    // key), backed by a PoolObjectMemoryPool of the listed initial size whose members are copies of the
    // template, kept under "Pool_" + the template's name. Then PoolObjectsFactory, single and eager. A
    // template that cannot be loaded, whose root carries no PoolObject, or a negative Count throws.
    void InstallBindings() override;

private:
    Settings* _settings = nullptr;

public:
    using InjectFields = Engine::Fields<&PoolInstaller::_settings>;
};

}  // namespace Kelvadon::Utils::Pools
