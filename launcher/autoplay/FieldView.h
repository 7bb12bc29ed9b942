#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "game/play/level/WinConditionType.h"

namespace Autoplay {

// A hostile as a person sees it: where it stands, and whether the marker over it says it is in reach.
struct SeenHostile {
    glm::vec3 Position{0.0f};
    bool InReach = false;
};

// What a person sees of the level: the robot, the live hostiles, and what the level asks for.
struct FieldView {
    bool RobotSeen = false;
    bool RobotAlive = false;
    glm::vec3 Robot{0.0f};
    // The level's goal, as its briefing tells it.
    std::optional<Kelvadon::Game::Level::WinConditions::WinConditionType> Goal;
    std::vector<SeenHostile> Hostiles;

    // Looks at the loaded scenes.
    static FieldView Look(Engine::Runtime& runtime);
};

}  // namespace Autoplay
