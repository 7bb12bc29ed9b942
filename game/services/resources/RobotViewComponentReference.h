#pragma once

#include <string>

#include "engine/data/AssetRef.h"
#include "game/services/resources/ComponentReference.h"

// The robot model's parts live with the robot models; the reference needs them complete only where it is
// read from data or loaded.
namespace Kelvadon::Game::Robot {
class RobotView;
}

namespace Kelvadon::Utils {

// A reference to an object template whose root carries a RobotView (for designers; nothing loads one).
class RobotViewComponentReference : public Engine::TemplateRef<Game::Robot::RobotView> {
public:
    using ReferencedComponent = Game::Robot::RobotView;

    RobotViewComponentReference() = default;
    explicit RobotViewComponentReference(std::string guid) : TemplateRef(std::move(guid)) {}
};

}  // namespace Kelvadon::Utils
