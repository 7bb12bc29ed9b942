/*
 * Computes a transform's world placement from its local values and its parent's, and turns
 * world-space requests back into local values. World() is the centre: world reads go through it,
 * and it recomputes a transform only when its local values or its parent's stamp differ from what
 * the cache was built from. Setters store local values, set _localChanged and call NoteChange(),
 * without which World() would keep returning the old cache.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
// Source of world stamps for the transforms read on one thread. It is incremented before use, so
// the first stamp is 1 and 0 stays free for "never computed" and "no parent".
thread_local std::uint64_t t_lastWorldStamp = 0;
}

Transform* Transform::Parent() const {
    if (!IsAttached()) {
        return nullptr;
    }
    SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

const Transform::WorldValues& Transform::World() const {
    if (_checkedAt == t_changes) {
        return _world;
    }
    const Transform* parent = Parent();
    // The parent's World() has to run before its stamp is read, since it may give the parent a new
    // one. The recursion climbs until it meets a root or a transform already checked at the
    // current t_changes.
    const WorldValues* parentWorld = parent != nullptr ? &parent->World() : nullptr;
    const std::uint64_t parentStamp = parent != nullptr ? parent->_worldStamp : 0;
    // Say this was computed from parent stamp 5: while the parent still has 5 the cache stands,
    // and once it has 9 the values are built again.
    if (_worldStamp != 0 && !_localChanged && parentStamp == _parentStamp) {
        _checkedAt = t_changes;
        return _world;
    }
    // The same arithmetic as composing through the parent chain on every read: the values do not depend on
    // whether they came from the cache.
    const glm::mat4 local = LocalMatrix();
    if (parentWorld != nullptr) {
        _world.Matrix = parentWorld->Matrix * local;
        _world.Position = glm::vec3(parentWorld->Matrix * glm::vec4(_localPosition, 1.0f));
        _world.Rotation = glm::normalize(parentWorld->Rotation * _localRotation);
        _world.LossyScale = parentWorld->LossyScale * _localScale;
    } else {
        _world.Matrix = local;
        _world.Position = _localPosition;
        _world.Rotation = _localRotation;
        _world.LossyScale = _localScale;
    }
    _parentStamp = parentStamp;
    _localChanged = false;
    _worldStamp = ++t_lastWorldStamp;
    _checkedAt = t_changes;
    return _world;
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    _localChanged = true;
    NoteChange();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = EulerToQuat(degrees);
    _localChanged = true;
    NoteChange();
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    m = glm::scale(m, _localScale);
    return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    const WorldValues& world = World();
    // The inverse is worked out only when asked for, at most once for each world stamp.
    if (_inverseStamp != _worldStamp) {
        _worldInverse = glm::inverse(world.Matrix);
        _inverseStamp = _worldStamp;
    }
    return _worldInverse;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so local is the inverse of the parent's rotation times the
    // wanted one.
    _localRotation =
        glm::normalize(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
    _localChanged = true;
    NoteChange();
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * kVectorForward;
}
glm::vec3 Transform::Right() const {
    return Rotation() * kVectorRight;
}
glm::vec3 Transform::Up() const {
    return Rotation() * kVectorUp;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    const glm::vec3 direction = worldPoint - Position();
    // A point this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    SetRotation(LookRotation(direction, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
    return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

}  // namespace Engine
