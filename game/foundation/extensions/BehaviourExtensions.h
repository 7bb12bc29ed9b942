#pragma once

#include <functional>

#include "engine/async/Routine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Kelvadon::Utils::Extensions {

// Conveniences on scene components, and delayed actions run as frame routines of an owner.
class BehaviourExtensions {
public:
    BehaviourExtensions() = delete;

    // Makes sure the component's object has a component of type T.
    template <class T>
    static void GetOrAddComponent(Engine::Component& component) {
        Engine::SceneObject& object = component.GetSceneObject();
        if (object.GetComponent<T>() == nullptr) {
            object.AddComponent<T>();
        }
    }

    // result = the object's component of type T, or a new one added; true when it exists afterwards.
    template <class T>
    static bool TryGetOrAddComponent(Engine::Component& component, T*& result) {
        Engine::SceneObject& object = component.GetSceneObject();
        result = object.GetComponent<T>();
        if (result == nullptr) {
            result = &object.AddComponent<T>();
        }
        return result != nullptr;
    }

    // A routine of the owner that waits `time` seconds of scaled game time, then runs the action (when there
    // is one). Like every routine it stops, without running the action, when the owner's object is
    // deactivated or destroyed.
    static Engine::RoutineHandle InvokeAtTime(Engine::Behaviour& owner, float time,
                                              std::function<void()> action);

    // A routine of the owner that tests the condition at once and then once per frame; at the first true
    // result it runs the action (when there is one) and ends one frame later. Throws std::invalid_argument
    // without a condition.
    static Engine::RoutineHandle InvokeAtCondition(Engine::Behaviour& owner, std::function<bool()> condition,
                                                   std::function<void()> action);
};

}  // namespace Kelvadon::Utils::Extensions
