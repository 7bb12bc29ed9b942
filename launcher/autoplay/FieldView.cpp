/*
 * Builds a snapshot of the level in one pass over the runtime's active behaviours, sorting each by
 * the first type in a chain of casts that it matches. AutoPlayer takes a new one on each frame it
 * may steer, and nothing is kept between calls. What the pass does not meet stays at its default,
 * so without a robot RobotSeen is false and Steer stands still.
 */
#include "launcher/autoplay/FieldView.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/combat/shooting/WeaponOverheat.h"
#include "game/play/level/FinishFacade.h"
#include "game/play/level/LevelFacade.h"
#include "game/play/level/WaterDamages.h"
#include "game/play/units/UnitFacade.h"

namespace Autoplay {

namespace {

using Kelvadon::Game::DamageSystem::DamageHandler;
using Kelvadon::Game::UI::AttackSelector;

// An object without a DamageHandler counts as alive, so a hostile that has none is still listed.
bool IsAlive(const Engine::SceneObject& object) {
    const DamageHandler* health = object.GetComponent<DamageHandler>();
    return health == nullptr || health->IsAlive();
}

}  // namespace

FieldView FieldView::Look(Engine::Runtime& runtime) {
    FieldView view;
    runtime.ForEachActiveBehaviour([&view](Engine::Behaviour& behaviour) {
        Engine::SceneObject& object = behaviour.GetSceneObject();
        if (const auto* robot = dynamic_cast<const Kelvadon::Game::Player::PlayerFacade*>(&behaviour)) {
            view.RobotSeen = true;
            view.RobotAlive = !robot->IsDeath();
            view.Robot = robot->Position();
            // The weapon may sit on a child object; with no weapon found the robot counts as not
            // reloading.
            const auto* weapon = object.GetComponentInChildren<Kelvadon::Game::Shooting::WeaponOverheat>();
            view.RobotReloading = weapon != nullptr && weapon->IsOverheat();
        } else if (const auto* hostile = dynamic_cast<const Kelvadon::Game::Enemy::IEnemy*>(&behaviour)) {
            // A dead hostile can still be active; listed, it could hold the robot in place or
            // become its goal.
            if (IsAlive(object)) {
                view.Hostiles.push_back({object.GetTransform().Position(),
                                         hostile->SelectType() == AttackSelector::SelectType::CanAttack});
            }
        } else if (const auto* level = dynamic_cast<const Kelvadon::Game::Level::LevelFacade*>(&behaviour)) {
            view.Goal = level->LevelData().WinConditionType;
        } else if (const auto* unit = dynamic_cast<const Kelvadon::Game::Units::UnitFacade*>(&behaviour)) {
            view.Units.push_back(unit->Position());
        } else if (const auto* finish =
                       dynamic_cast<const Kelvadon::Game::Level::FinishFacade*>(&behaviour)) {
            if (finish->IsOpen()) {
                // Without an end point the goal is the zone object's own position.
                const Engine::Transform* end = finish->EndPoint();
                view.OpenFinish = end != nullptr ? end->Position() : object.GetTransform().Position();
            }
        } else if (dynamic_cast<const Kelvadon::WaterDamages*>(&behaviour) != nullptr) {
            for (const Engine::Collider* volume : object.GetComponents<Engine::Collider>()) {
                if (volume->IsTrigger()) {
                    view.Water.push_back(volume->GetBounds());
                }
            }
        } else if (dynamic_cast<const Engine::NavMeshSurface*>(&behaviour) != nullptr && !view.Ground) {
            // The first surface met is kept; a different object here makes UpdateMap bake the map
            // again.
            view.Ground = object;
        }
    });
    return view;
}

}  // namespace Autoplay
