#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/physics/StressLayout.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/damage/DamagePopupManager.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootingCommonSettings.h"

namespace CombatBench {

// A fight on the shipped content, as the Game scene runs it: 300 of the player's bullets from their pool in
// flight (each one that returns, by a hit, a wall or its lifetime, is sent off again at once), 60 damageable
// targets that never die, walls and obstacles, and 100 detectors checking every frame. The same bodies and
// query points are described as a StressLayout for plain Bullet.
class CombatArena {
public:
    static constexpr int kBullets = 300;
    static constexpr int kTargets = 60;
    static constexpr int kDetectors = 100;

    CombatArena();
    ~CombatArena();

    // One frame of the runtime (one fixed step), then the bullets that came back are fired again.
    void Frame();

    const PhysicsBench::StressLayout& Layout() const { return _layout; }
    long Hits() const { return _hits; }
    long Returns() const { return _returns; }
    // Allocations made inside the runtime's frames, and while firing the returned bullets again.
    std::uint64_t FrameAllocations() const { return _frameAllocations; }
    std::uint64_t RefillAllocations() const { return _refillAllocations; }
    // One check of every detector, outside the frame.
    void CheckDetectors();
    // Detectors that saw a target at their last check.
    int Seeing() const;

private:
    void Fire(std::size_t slot);

    Engine::Runtime _runtime;
    Engine::Scene* _scene = nullptr;
    std::shared_ptr<Engine::DiContainer> _container;
    Kelvadon::Game::Shooting::ShootingCommonSettings _common;
    Kelvadon::Game::DamageSystem::DamagePopupManager::Settings _popups;
    Kelvadon::Game::Shooting::BulletFacade::Factory* _factory = nullptr;
    Engine::Ref<Kelvadon::Game::DamageSystem::Team> _team;
    PhysicsBench::StressLayout _layout;
    std::vector<Kelvadon::Game::Shooting::BulletFacade*> _flying;
    std::vector<Kelvadon::Game::EnemyDetector*> _detectors;
    std::size_t _nextStart = 0;
    long _hits = 0;
    long _returns = 0;
    std::uint64_t _frameAllocations = 0;
    std::uint64_t _refillAllocations = 0;
};

}  // namespace CombatBench
