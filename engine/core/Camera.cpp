/*
 * Tracks the enabled cameras of each runtime, converts between screen pixels and world space, and
 * lets a virtual camera drive the main one. Enabling and disabling a camera edits a list held in
 * the runtime's services, and Camera::Main searches that list.
 */
#include "engine/core/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
// The enabled cameras of a runtime, in the order they were enabled.
struct EnabledCameras {
    std::vector<Camera*> List;
};
}  // namespace

Camera* Camera::Main(Runtime& runtime) {
    if (auto* cameras = runtime.Services().Find<EnabledCameras>()) {
        for (Camera* camera : cameras->List) {
            // The tag is compared at each call, so a camera retagged while enabled is taken into
            // account.
            if (camera->GetSceneObject().CompareTag(kMainCameraTag)) {
                return camera;
            }
        }
    }
    return nullptr;
}

void Camera::OnEnabled() {
    GetRuntime().Services().GetOrCreate<EnabledCameras>().List.push_back(this);
}

void Camera::OnDisabled() {
    if (auto* cameras = GetRuntime().Services().Find<EnabledCameras>()) {
        // The list holds raw pointers, so a camera has to leave it before it is destroyed.
        std::erase(cameras->List, this);
    }
}

float Camera::Aspect() const {
    Screen& screen = GetRuntime().GetScreen();
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixels) const {
    Screen& screen = GetRuntime().GetScreen();
    // Maps pixels to -1..1: on a screen 800 wide, pixel 600 gives 0.5.
    const float ndcX = pixels.x / static_cast<float>(screen.Width()) * 2.0f - 1.0f;
    const float ndcY = pixels.y / static_cast<float>(screen.Height()) * 2.0f - 1.0f;
    // The field of view is vertical; at 60 degrees this is about 0.577, the half height of the
    // view at depth 1. The aspect ratio widens x only.
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    const glm::vec3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    const glm::vec3 direction = glm::normalize(t.TransformDirection(local));
    const glm::vec3 origin = t.Position() + direction * (_nearClip / glm::length(local));
    return Ray{origin, direction};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    const glm::vec3 local = t.InverseTransformDirection(world - t.Position());
    Screen& screen = GetRuntime().GetScreen();
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    const float depth = local.z;
    // Avoids dividing by zero for points level with the camera. The returned z is the unchanged
    // depth, and it is negative behind the camera, where x and y come out mirrored, so callers
    // should check z first.
    const float safeDepth = std::abs(depth) < 1e-6f ? 1e-6f : depth;
    const float ndcX = local.x / (safeDepth * tanHalf * Aspect());
    const float ndcY = local.y / (safeDepth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(screen.Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(screen.Height()), depth};
}

void VirtualCamera::OnLateUpdate() {
    Transform& own = GetTransform();
    if (Transform* target = _follow.Get()) {
        // The offset is added in world axes and does not turn with the target. Rotation stays the
        // rig's own.
        own.SetPosition(target->Position() + _followOffset);
    }
    if (Camera* main = Camera::Main(GetRuntime())) {
        main->GetTransform().SetPosition(own.Position());
        main->GetTransform().SetRotation(own.Rotation());
    }
}

}  // namespace Engine
