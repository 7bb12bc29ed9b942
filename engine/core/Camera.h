#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace Engine {

template <class T>
class Schema;

// A perspective camera looking along its transform's forward axis. Screen points are pixels with the origin
// at the bottom-left corner of the runtime's screen.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The active and enabled camera tagged "MainCamera" that was enabled first, or null.
    static Camera* Main(Runtime& runtime);

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _nearClip; }
    void SetNearClip(float distance) { _nearClip = distance; }
    float FarClip() const { return _farClip; }
    void SetFarClip(float distance) { _farClip = distance; }

    float Aspect() const;
    // The ray from the camera through the screen point, starting on the near plane.
    Ray ScreenPointToRay(const glm::vec2& pixels) const;
    // Pixels of the world point's projection; z is its distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    // Its designer fields (engine/data/CoreTypes.h).
    friend void Describe(Schema<Camera>& schema);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _fieldOfView = 60.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
};

// A camera rig that moves the main camera: each frame after the updates it takes its follow target's position
// plus its offset (when it has a target; without one it stays where it is) and hands its placement to the
// main camera.
class VirtualCamera : public Behaviour {
public:
    void Follow(Transform* target) { _follow = target; }
    Transform* FollowTarget() const { return _follow.Get(); }
    glm::vec3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }

    // Its designer fields (engine/data/CoreTypes.h).
    friend void Describe(Schema<VirtualCamera>& schema);

protected:
    void OnLateUpdate() override;

private:
    Ref<Transform> _follow;
    glm::vec3 _followOffset{0.0f, 10.0f, -8.0f};
};

}  // namespace Engine
