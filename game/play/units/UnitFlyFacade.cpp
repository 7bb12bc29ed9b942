/*
 * Flies a pooled copy along an arc to a target that may move. OnSpawned resets what an earlier
 * flight left behind, OnUpdate advances the flight, and on arrival Dispose returns the copy to its
 * pool. A null _pool also means that no flight is on.
 */
#include "game/play/units/UnitFlyFacade.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Kelvadon::Game::Units {

// Falls back on the last known place when the target is gone, so the flight can still finish.
glm::vec3 UnitFlyFacade::EndPosition() const {
    const Engine::Transform* end = _endPoint.Get();
    return end != nullptr ? end->Position() : _lastEnd;
}

void UnitFlyFacade::OnSpawned(glm::vec3 startPos, Engine::Transform& endPoint, Engine::IMemoryPool& pool) {
    GetTransform().SetPosition(startPos);
    _startPosition = startPos;
    _endPoint = &endPoint;
    _lastEnd = endPoint.Position();
    _progress = 0.0f;
    // Cleared after the move, so no streak is drawn from the previous flight's end.
    if (Engine::TrailRenderer* trail = _trail.Get()) {
        trail->Clear();
    }
    _pool = &pool;
}

void UnitFlyFacade::OnDespawned() {
    _pool = nullptr;
}

void UnitFlyFacade::Dispose() {
    if (_pool != nullptr) {
        _pool->Despawn(*this);
    }
}

void UnitFlyFacade::OnUpdate() {
    if (_pool == nullptr) {
        return;
    }
    // The speed is a share of the path per second, not a distance: at 2, a frame of 0.02 s adds
    // 0.04, and any flight takes half a second.
    _progress = std::min(_progress + GetRuntime().GetTime().DeltaTime() * _speed, 1.0f);
    const glm::vec3 end = EndPosition();
    _lastEnd = end;
    const float p = std::clamp(_progress, 0.0f, 1.0f);
    glm::vec3 position = _startPosition + (end - _startPosition) * p;
    // A parabola that is zero at both ends and full at the middle: with a height of 2, p = 0.25
    // gives 2 * (1 - 4 * 0.0625) = 1.5.
    position.y += _arcHeight * (1.0f - 4.0f * (p - 0.5f) * (p - 0.5f));
    Engine::Transform& transform = GetTransform();
    // Turned before it is moved; afterwards the copy would already stand on the point it should
    // face.
    transform.LookAt(position, transform.Forward());
    transform.SetPosition(position);
    if (_progress >= 1.0f) {
        Dispose();
    }
}

}  // namespace Kelvadon::Game::Units
