/*
 * Turns method calls made by name into a text log, so a test can compare both the order and the
 * frame of animation events. Register binds the names to the methods in a type registry; each
 * bound method then goes through Record, which appends to Calls.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace AnimationTest {

// A component whose methods clips' events call by name; it records "<method>@<frame>".
class EventReceiver : public Engine::Behaviour {
public:
    std::vector<std::string> Calls;
    // Lets a test deactivate the object from inside its own event; the call is recorded first, so
    // Calls shows it either way.
    bool HideOnCompleted = false;

    void Attack() { Record("Attack"); }
    void Middle() { Record("Middle"); }
    void End() { Record("End"); }
    void Other() { Record("Other"); }
    void Shout(const std::string& text) { Record("Shout " + text); }
    void OnCompleted() {
        Record("OnCompleted");
        if (HideOnCompleted) {
            GetSceneObject().SetActive(false);
        }
    }

    static void Register(Engine::TypeRegistry& types) {
        types.AddComponent<EventReceiver>("EventReceiver")
            .Method("Attack", &EventReceiver::Attack)
            .Method("Middle", &EventReceiver::Middle)
            .Method("End", &EventReceiver::End)
            .Method("Other", &EventReceiver::Other)
            .Method("Shout", &EventReceiver::Shout)
            .Method("OnCompleted", &EventReceiver::OnCompleted);
    }

private:
    // In frame 12, Shout("hi") leaves "Shout hi@12".
    void Record(const std::string& name) {
        Calls.push_back(name + "@" + std::to_string(GetRuntime().GetTime().FrameCount()));
    }
};

}  // namespace AnimationTest
