#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "tests/support/CloneFields.h"

namespace TestSupport {

// A behaviour that writes "<name>:<call>" for each lifecycle call into a shared journal.
class Recorder : public Engine::Behaviour {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr) : _journal(journal) {}

    std::vector<std::string>* _journal;

    // Clones of recorders in the runtime write into the journal of their source (a journal is not designer
    // data, so clones start without one otherwise).
    static void KeepJournalInClones(Engine::Runtime& runtime) {
        CloneFields<Recorder, &Recorder::_journal>(runtime);
    }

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
