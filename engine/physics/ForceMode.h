#pragma once

namespace Engine {

// How a force given to a rigidbody is applied: Force (mass-dependent, over the next fixed step), Acceleration
// (mass-independent, over the next fixed step), Impulse (mass-dependent, at once), VelocityChange
// (mass-independent, at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

template <class E>
class EnumSchema;
// Designer names: "Force", "Acceleration", "Impulse", "VelocityChange".
void Describe(EnumSchema<ForceMode>& schema);

}  // namespace Engine
