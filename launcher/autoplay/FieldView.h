#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/play/level/WinConditionType.h"

namespace Autoplay {

// A hostile as a person sees it: where it stands, and whether the marker over it says it is in reach.
struct SeenHostile {
    glm::vec3 Position{0.0f};
    bool InReach = false;
};

// What a person sees of the level: its ground and water, the robot, the live hostiles, and what the level
// asks for.
struct FieldView {
    // The object of the level's navigation surface, whose geometry is the level's ground and walls.
    Engine::Ref<Engine::SceneObject> Ground;
    std::vector<Engine::Bounds> Water;
    bool RobotSeen = false;
    bool RobotAlive = false;
    glm::vec3 Robot{0.0f};
    // The robot's weapon shows its reload look.
    bool RobotReloading = false;
    // The level's goal, as its briefing tells it.
    std::optional<Kelvadon::Game::Level::WinConditions::WinConditionType> Goal;
    std::vector<SeenHostile> Hostiles;
    // The collectable units lying in the level.
    std::vector<glm::vec3> Units;
    // Where the finish zone leads once it is open (its gate shown); empty while it is closed.
    std::optional<glm::vec3> OpenFinish;

    // Looks at the loaded scenes.
    static FieldView Look(Engine::Runtime& runtime);
};

}  // namespace Autoplay
