#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

// Marks its object, a root object of a scene, as living for the whole run: when it starts, the object moves
// into the persistent scene (SceneManager::MakePersistent), so unloading the scene it came from leaves it
// alone.
class PersistentObject : public Behaviour {
public:
    PersistentObject() = default;
    PersistentObject(const PersistentObject& other) = default;

protected:
    void OnStart() override;
};

}  // namespace Engine
