#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace TestSupport {

// A behaviour that writes "<name>:<call>" for each lifecycle call into a shared journal.
class Recorder : public Engine::Behaviour {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr) : _journal(journal) {}

    std::vector<std::string>* _journal;

protected:
    void Note(const char* call) {
        if (_journal != nullptr) {
            _journal->push_back(GetSceneObject().Name() + ":" + call);
        }
    }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnApplicationPaused(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnApplicationFocusChanged(bool focused) override { Note(focused ? "focused" : "unfocused"); }
    void OnApplicationQuitting() override { Note("quit"); }
};

}  // namespace TestSupport
