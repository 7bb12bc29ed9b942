#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Kelvadon::Utils::Extensions {

class EngineObjectExtensions {
public:
    EngineObjectExtensions() = delete;

    // True when the value is an engine object that has not been destroyed: a handle or a pointer to one, or
    // the object itself. False for none, for a destroyed object and for any value that is not an engine
    // object (an interface pointer counts when the object behind it is an engine object).
    template <class T>
    static bool IsAlive(const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, std::nullptr_t>) {
            return false;
        } else if constexpr (std::is_pointer_v<V>) {
            return Engine::IsAlive(value);
        } else if constexpr (std::is_base_of_v<Engine::RefBase, V>) {
            return value.TargetObject() != nullptr;
        } else if constexpr (std::is_base_of_v<Engine::Object, V>) {
            return value.ControlBlock()->object != nullptr;
        } else if constexpr (std::is_polymorphic_v<V>) {
            const auto* object = dynamic_cast<const Engine::Object*>(&value);
            return object != nullptr && object->ControlBlock()->object != nullptr;
        } else {
            return false;
        }
    }
};

}  // namespace Kelvadon::Utils::Extensions
