/*
 * Runs a popup's life as a countdown: spawning stores the pool and sets the time, updates subtract
 * the frame time, and running out hands the popup back. The stored pool pointer doubles as the
 * spawned flag.
 */
#include "game/combat/damage/DamagePopup.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Kelvadon::Game::DamageSystem {

void DamagePopup::OnSpawned(glm::vec3 position, glm::vec3 scale, int damage, Engine::IMemoryPool& pool) {
    _pool = &pool;
    GetTransform().SetPosition(position);
    GetTransform().SetLocalScale(scale);
    if (Engine::Text* text = _damageText.Get()) {
        text->SetText(std::to_string(damage));
    }
    // Stays zero without a clip, so such a popup goes back on its next update.
    _leftTime = 0.0f;
    if (_animationClip != nullptr) {
        if (Engine::Animation* animation = _animation.Get()) {
            animation->Play(_animationClip->Name());
        }
        _leftTime = _animationClip->Length();
    }
}

void DamagePopup::OnUpdate() {
    if (_pool == nullptr) {
        return;
    }
    _leftTime -= GetRuntime().GetTime().DeltaTime();
    if (_leftTime <= 0.0f) {
        Dispose();
    }
}

void DamagePopup::Dispose() {
    if (_pool != nullptr) {
        _pool->Despawn(*this);
    }
}

void DamagePopup::OnDespawned() {
    _pool = nullptr;
}

}  // namespace Kelvadon::Game::DamageSystem
