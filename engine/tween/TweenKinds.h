#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Punch.h"
#include "engine/tween/Tween.h"

namespace Engine {

// The value kinds a property tween can move.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, Color>;

namespace Detail {
inline float Blend(float a, float b, float s) {
    return a + (b - a) * s;
}
inline glm::vec2 Blend(const glm::vec2& a, const glm::vec2& b, float s) {
    return a + (b - a) * s;
}
inline glm::vec3 Blend(const glm::vec3& a, const glm::vec3& b, float s) {
    return a + (b - a) * s;
}
inline glm::vec4 Blend(const glm::vec4& a, const glm::vec4& b, float s) {
    return a + (b - a) * s;
}
// Not clamped, so that overshooting eases overshoot.
inline Color Blend(const Color& a, const Color& b, float s) {
    return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s, a.a + (b.a - a.a) * s};
}
}  // namespace Detail

// Moves a value read through `getter` (once, at the start) to `end`, writing it through `setter`.
template <Tweenable T>
class PropertyTween final : public Tween {
public:
    PropertyTween(T start, std::function<void(const T&)> setter, T end, float duration)
        : Tween(duration), _setter(std::move(setter)), _start(start), _end(end) {}

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void Apply(float share, bool atEnd) override {
        _setter(atEnd ? _end : Detail::Blend(_start, _end, share));
    }

private:
    std::function<void(const T&)> _setter;
    T _start;
    T _end;
};

// Turns a rotation to `end` the short way round.
class RotationTween final : public Tween {
public:
    RotationTween(glm::quat start, std::function<void(const glm::quat&)> setter, glm::quat end,
                  float duration)
        : Tween(duration), _setter(std::move(setter)), _start(start), _end(end) {}

protected:
    void Apply(float share, bool atEnd) override { _setter(atEnd ? _end : glm::slerp(_start, _end, share)); }

private:
    std::function<void(const glm::quat&)> _setter;
    glm::quat _start;
    glm::quat _end;
};

// Turns a rotation through the Euler angles between its start angles and `endDegrees`, each axis the
// whole way: from (0, 0, 0) to (0, 360, 0) is one full turn about Y, not none.
class EulerRotationTween final : public Tween {
public:
    EulerRotationTween(glm::quat start, std::function<void(const glm::quat&)> setter, glm::vec3 endDegrees,
                       float duration)
        : Tween(duration), _setter(std::move(setter)), _start(QuatToEuler(start)), _end(endDegrees) {}

    const glm::vec3& StartDegrees() const { return _start; }

protected:
    void Apply(float share, bool atEnd) override {
        _setter(EulerToQuat(atEnd ? _end : Detail::Blend(_start, _end, share)));
    }

private:
    std::function<void(const glm::quat&)> _setter;
    glm::vec3 _start;
    glm::vec3 _end;
};

// Pushes a vector out along `punch` and lets it swing back to its start (see PunchShare), where it ends.
class PunchTween final : public Tween {
public:
    PunchTween(glm::vec3 start, std::function<void(const glm::vec3&)> setter, glm::vec3 punch, float duration,
               int vibrato, float elasticity)
        : Tween(duration),
          _setter(std::move(setter)),
          _start(start),
          _punch(punch),
          _vibrato(vibrato),
          _elasticity(elasticity) {}

protected:
    void Apply(float share, bool atEnd) override {
        _setter(atEnd ? _start : _start + _punch * PunchShare(share, Duration(), _vibrato, _elasticity));
    }

private:
    std::function<void(const glm::vec3&)> _setter;
    glm::vec3 _start;
    glm::vec3 _punch;
    int _vibrato;
    float _elasticity;
};

}  // namespace Engine
