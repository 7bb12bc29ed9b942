#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

// Told about changes of one transform that its object's components cannot see otherwise (interface
// rectangles lay out again only what moved).
class ITransformListener {
public:
    // The local position changed.
    virtual void OnLocalPositionChanged() = 0;
    // The object took a new place in a hierarchy: it or an ancestor was placed under a new parent or at a
    // scene's root.
    virtual void OnHierarchyChanged() = 0;

protected:
    ~ITransformListener() = default;
};

// Placement of a scene object relative to its parent (local) and to the world. Every scene object has one,
// as its first component. Scale is applied first, then rotation, then translation.
class Transform final : public Component {
public:
    Transform() = default;

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        const bool changed = position != _localPosition;
        _localPosition = position;
        if (changed && _listener != nullptr) {
            _listener->OnLocalPositionChanged();
        }
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) { _localScale = scale; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring the skew that rotated, non-uniformly scaled parents would add.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Turns the forward axis towards the world point, keeping the up axis as close to `up` as possible.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

    Transform* Parent() const;

    // At most one listener per transform; null for none.
    ITransformListener* Listener() const { return _listener; }
    void SetListener(ITransformListener* listener) { _listener = listener; }

private:
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    ITransformListener* _listener = nullptr;
};

}  // namespace Engine
