#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

// Switches one property of one interface element between its normal and its disabled look. Every set writes
// the look again, also when the state does not change.
class ElementDisablerBase : public Engine::Behaviour {
public:
    // True shows the disabled look, false the normal one.
    virtual void SetIsDisable(bool value) = 0;

protected:
    ElementDisablerBase() = default;

    // The element of type T on the disabler's own object, looked up on first use and then reused; none there
    // is a NullReferenceError naming the object and the disabler.
    template <class T>
    T& OwnTarget(Engine::Ref<T>& cache, const char* kind, const char* element) const {
        if (!cache) {
            cache = GetSceneObject().GetComponent<T>();
            if (!cache) {
                throw Engine::NullReferenceError(std::string(kind) + " on \"" + GetSceneObject().Name() +
                                                 "\" needs " + element + " on its own object");
            }
        }
        return *cache;
    }
};

}  // namespace Kelvadon::Utils::UI::ElementDisabler
