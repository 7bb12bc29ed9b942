#pragma once

// Conversions between GLM and Bullet values, for the physics module's own sources.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ColliderGeometry.h"

namespace Engine::BulletMath {

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// The world transform of an object's origin (scale is carried by the shapes).
inline btTransform ObjectTransform(const ObjectPose& pose) {
    return btTransform(ToBullet(pose.Rotation), ToBullet(pose.Position));
}

// The world transform of a collider's centre.
inline btTransform ShapeTransform(const ScaledGeometry& geometry, const ObjectPose& pose) {
    return btTransform(ToBullet(pose.Rotation), ToBullet(WorldCenter(geometry, pose)));
}

}  // namespace Engine::BulletMath
