#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Graphic;
class IJoystickInput;

// The interface layer's input of one runtime: routes pointer events to the interface, and holds the source
// that feeds on-screen joysticks. A runtime service: EventSystem::Of(runtime).
//
// Routing: the pointer hits the topmost graphic under it: the highest canvas sorting order first, then the
// graphic drawn last within its canvas (later in hierarchy order: later siblings, children over their
// parent). Canvases of equal order stack in scene load order, then hierarchy order. Only screen-space root
// canvases take pointer events; graphics that are not raycast targets, or below a canvas group that does not
// block pointer events, are passed through. The event then goes to the hit object, or, when that object has
// no handler of the event's kind, to its nearest ancestor that has one; every active handler component of
// that object hears it.
class EventSystem {
public:
    explicit EventSystem(Runtime& runtime);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Of(Runtime& runtime);

    // The graphics under a screen point (pixels, origin at the lower-left corner), topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);
    // The topmost graphic under the point, or null.
    Graphic* Raycast(glm::vec2 screenPoint);

    // The pointer goes down: pointer-down handlers hear it. Returns the object whose handlers ran, or null.
    SceneObject* PointerDown(glm::vec2 screenPoint);
    // The pointer comes up: when the click handler under the point is the one that was under it when the
    // pointer went down, it hears a click. Returns the object whose click handlers ran, or null.
    SceneObject* PointerUp(glm::vec2 screenPoint);
    // The pointer goes down and up at the point. Returns whether any handler ran.
    bool Tap(glm::vec2 screenPoint);
    // Taps an object directly, as a scripted input taps the object at a path: its pointer-down handlers and
    // then its click handlers hear it (each on the object or its nearest ancestor with one). Nothing happens
    // when the object is inactive in the hierarchy or below a canvas group that lets pointer events pass.
    // Returns whether any handler ran.
    bool Click(SceneObject& target);

    // The source of joystick deflection; null (the default) leaves joysticks centred. The source is not
    // owned: whoever installs it removes it (SetJoystickInput(nullptr)) before it goes away.
    void SetJoystickInput(IJoystickInput* input) { _joystickInput = input; }
    IJoystickInput* JoystickInput() const { return _joystickInput; }

private:
    // The path of the tapped object while the screen trace is on (taken before handlers may destroy it).
    std::string TracedPath(const SceneObject& object) const;
    void TraceTap(const std::string& path) const;

    Runtime& _runtime;
    Ref<SceneObject> _pressedClickTarget;
    // The object whose pointer-down handlers took the current press and were traced.
    Ref<SceneObject> _tracedDown;
    IJoystickInput* _joystickInput = nullptr;
};

}  // namespace Engine
