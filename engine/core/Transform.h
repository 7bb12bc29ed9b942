#pragma once

#include <cstdint>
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
//
// World values are kept, not recomputed on every read: each transform caches its world matrix (and its
// inverse), position, rotation and scale, and recomputes them on the first read after its own local values or
// an ancestor's changed. A change marks only the transform itself; a descendant finds out on its next read,
// by comparing the stamp of its parent's world values with the one its own were computed from. A read that
// finds nothing changed anywhere (no local value set, no object re-parented on this thread) since it last
// checked its chain returns at once, without looking at its ancestors again.
class Transform final : public Component {
public:
    Transform() = default;

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        const bool changed = position != _localPosition;
        _localPosition = position;
        _localChanged = true;
        NoteChange();
        if (changed && _listener != nullptr) {
            _listener->OnLocalPositionChanged();
        }
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) {
        _localScale = scale;
        _localChanged = true;
        NoteChange();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const { return World().Position; }
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const { return World().Rotation; }
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring the skew that rotated, non-uniformly scaled parents would add.
    glm::vec3 LossyScale() const { return World().LossyScale; }

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Turns the forward axis towards the world point, keeping the up axis as close to `up` as possible.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const { return World().Matrix; }
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

    Transform* Parent() const;

    // A value unique to the world values as they stand now (computed again first when stale): equal stamps
    // mean equal world values.
    std::uint64_t WorldStamp() const {
        World();
        return _worldStamp;
    }

    // At most one listener per transform; null for none.
    ITransformListener* Listener() const { return _listener; }
    void SetListener(ITransformListener* listener) { _listener = listener; }

private:
    friend class SceneObject;
    friend struct HierarchyCloner;

    struct WorldValues {
        glm::mat4 Matrix{1.0f};
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 LossyScale{1.0f};
    };

    // The world values, recomputed first when stale.
    const WorldValues& World() const;
    // Something that world values depend on changed: a local value, or which object is whose parent.
    static void NoteChange() { ++t_changes; }

    // Changes noted on this thread; 0 is never current, so a new transform checks its chain on first read.
    static inline thread_local std::uint64_t t_changes = 1;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable bool _localChanged = true;

    mutable WorldValues _world;
    mutable glm::mat4 _worldInverse{1.0f};
    // Stamps are unique per computation of world values (0: never computed; for the parent stamp: no
    // parent), so equal stamps mean the same parent values.
    mutable std::uint64_t _worldStamp = 0;
    mutable std::uint64_t _parentStamp = 0;
    mutable std::uint64_t _inverseStamp = 0;
    // t_changes when the world values were last found current.
    mutable std::uint64_t _checkedAt = 0;
    ITransformListener* _listener = nullptr;
};

}  // namespace Engine
