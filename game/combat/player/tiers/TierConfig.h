#pragma once

#include <stdexcept>
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/FieldProblem.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Sprite.h"
#include "game/combat/robot/RobotView.h"
#include "game/combat/shooting/ShootSettings.h"

namespace Kelvadon::Game::Player::Tiers {

// One robot tier: unlocked once the player has collected UnitCountForUnlock units over all levels, with its
// own model, weapon and attack radius (which is also the detector's radius and the range ring's).
class TierConfig : public Engine::Asset {
public:
    int UnitCountForUnlock = 0;
    // The icon on the tier's robot button.
    Engine::Sprite* Sprite = nullptr;
    // The robot model of the tier.
    Engine::TemplateRef<Robot::RobotView> RobotView;
    float AttackRadius = 0.0f;
    Shooting::ShootSettings ShootSettings;

    static void Describe(Engine::Schema<TierConfig>& schema) {
        schema.Field("UnitCountForUnlock", &TierConfig::UnitCountForUnlock, Engine::AtLeast(0))
            .Field("Sprite", &TierConfig::Sprite)
            .Field("RobotView", &TierConfig::RobotView)
            .Field("AttackRadius", &TierConfig::AttackRadius, Engine::Distance(Engine::Above(0.0f)))
            .Field("ShootSettings", &TierConfig::ShootSettings);
    }

    // A tier needs a model. (The unit count and the radius state their ranges with their fields: a robot
    // without reach never attacks.)
    void Validate() const {
        if (!RobotView.IsSet()) {
            throw Engine::FieldProblem("RobotView", "a tier needs the object template of its robot model");
        }
    }
};

}  // namespace Kelvadon::Game::Player::Tiers
