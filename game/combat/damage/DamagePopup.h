#pragma once

#include <glm/vec3.hpp>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/di/IMemoryPool.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/ui/Text.h"

namespace Kelvadon::Game::DamageSystem {

// A floating damage number taken from a pool: it shows the number, plays its clip and returns to its pool
// when the clip's length has passed.
class DamagePopup : public Engine::Behaviour {
public:
    // Creates popups from (position, scale, damage); the Game scene backs it with a memory pool.
    class Factory : public Engine::PlaceholderFactory<DamagePopup*, glm::vec3, glm::vec3, int> {};

    DamagePopup() = default;
    DamagePopup(const DamagePopup&) = default;

    // Keeps the pool, places and scales the popup, shows `damage` in decimal and plays the clip; the popup
    // lives for the clip's length.
    void OnSpawned(glm::vec3 position, glm::vec3 scale, int damage, Engine::IMemoryPool& pool);
    void OnDespawned();
    // Returns the popup to its pool (nothing when it was not spawned from one).
    void Dispose();

    bool IsSpawned() const { return _pool != nullptr; }
    float LeftTime() const { return _leftTime; }

    static void Describe(Engine::Schema<DamagePopup>& schema) {
        schema.Field("_damageText", &DamagePopup::_damageText)
            .Field("_animation", &DamagePopup::_animation)
            .Field("_animationClip", &DamagePopup::_animationClip);
    }

protected:
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Text> _damageText;
    Engine::Ref<Engine::Animation> _animation;
    const Engine::AnimationClip* _animationClip = nullptr;
    Engine::IMemoryPool* _pool = nullptr;
    float _leftTime = 0.0f;
};

}  // namespace Kelvadon::Game::DamageSystem
