#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootingHandler.h"
#include "game/foundation/extensions/ColliderExtensions.h"

namespace CombatTest {

// An attack state as the player's, enemies' and turrets' are: it spawns bullets from its shooting point at
// the centre of its target while it has one, and reloads after a volley in which a shot was fired. Its
// shoot "animation" fires at once when FireOnStart is set; otherwise the test sends the event.
class TestShooter : public Kelvadon::Game::Shooting::ShootingHandler {
public:
    TestShooter(Kelvadon::Game::Shooting::BulletFacade::Factory& factory, Engine::Transform& shootingPoint,
                Engine::Ref<Kelvadon::Game::DamageSystem::Team> team)
        : _factory(factory), _shootingPoint(&shootingPoint), _team(std::move(team)) {}

    using ShootingHandler::FillBulletInfo;
    using ShootingHandler::StartShooting;

    void StopShooting() override {
        ShootingHandler::StopShooting();
        Journal.push_back("stop at frame " + std::to_string(Frame()));
        if (WasFiring) {
            ++Reloads;
        }
    }

    void SpawnBullet() override {
        Engine::Collider* target = Target.Get();
        Engine::Transform* point = _shootingPoint.Get();
        if (target == nullptr || point == nullptr) {
            return;
        }
        const auto info = FillBulletInfo(
            point->Position(), Kelvadon::Utils::Extensions::ColliderExtensions::GetCenter(*target), _team);
        Spawned.push_back(_factory.Create(info));
    }

    bool Firing() const { return IsFiringProcess; }
    bool Fired() const { return WasFiring; }
    Engine::Collider* Aim() const { return Target.Get(); }

    // Frames are counted from this one.
    std::int64_t FirstFrame = Engine::Runtime::RequireCurrent().GetTime().FrameCount();
    Kelvadon::Game::Shooting::ShootSettings Weapon;
    bool FireOnStart = true;
    std::vector<std::string> Journal;
    std::vector<Kelvadon::Game::Shooting::BulletFacade*> Spawned;
    int Reloads = 0;

protected:
    const Kelvadon::Game::Shooting::ShootSettings& Settings() const override { return Weapon; }

    void StartFire() override {
        Journal.push_back("shot at frame " + std::to_string(Frame()));
        if (FireOnStart) {
            Fire();
        }
    }

private:
    std::int64_t Frame() const {
        return Engine::Runtime::RequireCurrent().GetTime().FrameCount() - FirstFrame;
    }

    Kelvadon::Game::Shooting::BulletFacade::Factory& _factory;
    Engine::Ref<Engine::Transform> _shootingPoint;
    Engine::Ref<Kelvadon::Game::DamageSystem::Team> _team;
};

}  // namespace CombatTest
