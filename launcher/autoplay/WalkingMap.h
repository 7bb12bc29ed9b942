#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshData.h"

namespace Autoplay {

// The player's own map of a level: where it can walk without getting wet. It is baked from the same
// geometry as the level's navigation mesh (the sources below the level's surface, with the surface's
// settings), with every water volume raised into a block a little wider than the robot, so that routes over
// it keep the robot out of the water.
class WalkingMap {
public:
    // How much farther from water and walls than the level's agents the robot keeps.
    static constexpr float ExtraClearance = 0.3f;

    // Bakes the map of the level whose surface is `surfaceObject`, blocking the given water volumes (world
    // boxes). Null, with an error line in the log, when the bake fails.
    static std::shared_ptr<const Engine::NavMeshData> Bake(Engine::Runtime& runtime,
                                                           const Engine::SceneObject& surfaceObject,
                                                           const std::vector<Engine::Bounds>& water);
};

}  // namespace Autoplay
