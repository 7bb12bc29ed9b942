#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameCalls.h"

namespace Engine {

class Behaviour;
class SceneObject;
class Scene;
class SceneManager;

// The behaviours that frames walk: those of every object active in the hierarchy of a loaded, activated
// scene, enabled or not, in hierarchy order (scenes in load order, roots in order, an object's components
// before its children, depth first). The structural changes keep it up to date as they happen (activation,
// attaching, re-parenting, reordering, adding and destroying components, scenes activated and unloaded), so
// a frame reads it without walking the tree. For each per-frame call it also gives the listed behaviours
// whose type overrides that call, in the same order, so a phase touches only those.
class BehaviourList {
public:
    explicit BehaviourList(SceneManager& scenes) : _scenes(&scenes) {}

    // After `object` was activated or deactivated, attached, moved (re-parented, reordered, into another
    // scene) or its scene was activated: its subtree's behaviours leave the list and come back at their place
    // when the object is active in the hierarchy.
    void Resync(SceneObject& object);
    // After a scene was activated (every root at once), or before it is unloaded.
    void ResyncScene(Scene& scene);
    // Before `object` is destroyed or its scene unloaded: its subtree's behaviours leave the list.
    void Unlist(SceneObject& object);
    // After a behaviour was attached to its object (last among the object's components).
    void Added(Behaviour& behaviour);
    // Before a listed behaviour is destroyed.
    void Removed(Behaviour& behaviour);

    // When a behaviour that has not started is enabled: the next pass of pending starts has work. A pass
    // begins by taking the mark; one that finds none has nothing to start (every behaviour enabled before it
    // began was listed, so an earlier pass saw it).
    void NoteEnabledBeforeStart() { _startsPending = true; }
    bool TakeStartsPending() {
        const bool pending = _startsPending;
        _startsPending = false;
        return pending;
    }

    const std::vector<Behaviour*>& Current() const { return _list; }
    // The list as it stands now, in a copy that later changes leave alone: a phase walks what was listed when
    // it began. The copy is made again only when the list changed since the last one.
    const std::vector<Behaviour*>& Snapshot();
    // The same for one per-frame call: the listed behaviours whose type overrides it, as they stand now.
    const std::vector<Behaviour*>& Snapshot(FrameCall call);

private:
    static void CollectListed(const SceneObject& object, std::vector<Behaviour*>& out);
    static void CollectActive(const SceneObject& object, std::vector<Behaviour*>& out);
    static const Behaviour* FirstListedIn(const SceneObject& object);
    static const Behaviour* FirstListedAfter(const std::vector<std::unique_ptr<SceneObject>>& siblings,
                                             const SceneObject* self);

    void RemoveSubtree(SceneObject& object);
    void InsertAt(std::size_t index, const std::vector<Behaviour*>& behaviours);
    std::size_t IndexOf(const Behaviour* behaviour) const;
    // Index of the first listed behaviour after the object's subtree in hierarchy order (the list's size when
    // there is none).
    std::size_t IndexAfter(const SceneObject& object) const;
    std::size_t IndexAfter(const Scene& scene) const;

    SceneManager* _scenes;
    std::vector<Behaviour*> _list;
    // The per-frame calls of each listed behaviour, index for index with _list.
    std::vector<std::uint8_t> _calls;
    std::vector<Behaviour*> _snapshot;
    std::vector<Behaviour*> _scratch;
    std::uint64_t _version = 1;
    std::uint64_t _snapshotVersion = 0;
    std::array<std::vector<Behaviour*>, kFrameCallCount> _callSnapshots;
    std::array<std::uint64_t, kFrameCallCount> _callSnapshotVersions{};
    bool _startsPending = false;
};

}  // namespace Engine
