/*
 * Keeps a flat list of behaviours in step with the scene tree: a resync takes the changed subtree
 * out, then puts it back where the tree now places it. That place is the index of the next listed
 * behaviour in hierarchy order. Removal has to come first, because the search relies on _listed
 * marking only entries that stand at their proper place. _list and _calls change together, and
 * each change raises _version, by which the snapshots tell whether they are stale.
 */
#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// The listed behaviours of a subtree in hierarchy order. Inactive objects are looked into as well: the
// subtree may just have been deactivated.
void BehaviourList::CollectListed(const SceneObject& object, std::vector<Behaviour*>& out) {
    for (const auto& component : object.Components()) {
        if (Behaviour* behaviour = component->AsBehaviour(); behaviour != nullptr && behaviour->_listed) {
            out.push_back(behaviour);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectListed(object.Child(i), out);
    }
}

// The behaviours a subtree active in the hierarchy has to list, in hierarchy order.
void BehaviourList::CollectActive(const SceneObject& object, std::vector<Behaviour*>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (Behaviour* behaviour = component->AsBehaviour()) {
            out.push_back(behaviour);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectActive(object.Child(i), out);
    }
}

// The first listed behaviour of a subtree; only active objects list any.
const Behaviour* BehaviourList::FirstListedIn(const SceneObject& object) {
    if (!object.ActiveSelf()) {
        return nullptr;
    }
    for (const auto& component : object.Components()) {
        if (Behaviour* behaviour = component->AsBehaviour(); behaviour != nullptr && behaviour->_listed) {
            return behaviour;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (const Behaviour* found = FirstListedIn(object.Child(i))) {
            return found;
        }
    }
    return nullptr;
}

// Gives null when `self` is not among the siblings or nothing after it is listed, so the caller
// goes on one level up.
const Behaviour* BehaviourList::FirstListedAfter(const std::vector<std::unique_ptr<SceneObject>>& siblings,
                                                 const SceneObject* self) {
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [self](const auto& s) { return s.get() == self; });
    if (it == siblings.end()) {
        return nullptr;
    }
    for (++it; it != siblings.end(); ++it) {
        if (const Behaviour* found = FirstListedIn(**it)) {
            return found;
        }
    }
    return nullptr;
}

std::size_t BehaviourList::IndexOf(const Behaviour* behaviour) const {
    return static_cast<std::size_t>(std::find(_list.begin(), _list.end(), behaviour) - _list.begin());
}

std::size_t BehaviourList::IndexAfter(const SceneObject& object) const {
    const SceneObject* current = &object;
    // Climbs towards the root, trying the later siblings at each level, then the later roots, then
    // the later scenes. For the last child of a root, nothing is found beside it, so the next
    // root's first listed behaviour decides the index.
    for (; current->_parent != nullptr; current = current->_parent) {
        if (const Behaviour* found = FirstListedAfter(current->_parent->_children, current)) {
            return IndexOf(found);
        }
    }
    const Scene* scene = current->_scene;
    if (scene == nullptr) {
        return _list.size();
    }
    if (const Behaviour* found = FirstListedAfter(scene->_roots, current)) {
        return IndexOf(found);
    }
    return IndexAfter(*scene);
}

// Other scenes count as later only once `scene` has been passed; if the manager does not hold it,
// the end of the list is given.
std::size_t BehaviourList::IndexAfter(const Scene& scene) const {
    bool later = false;
    for (int i = 0; i < _scenes->SceneCount(); ++i) {
        const Scene* other = _scenes->GetSceneAt(i);
        if (!later) {
            later = other == &scene;
            continue;
        }
        if (!other->IsActivated()) {
            continue;
        }
        for (const auto& root : other->_roots) {
            if (const Behaviour* found = FirstListedIn(*root)) {
                return IndexOf(found);
            }
        }
    }
    return _list.size();
}

void BehaviourList::RemoveSubtree(SceneObject& object) {
    _scratch.clear();
    CollectListed(object, _scratch);
    if (_scratch.empty()) {
        return;
    }
    // The flags are cleared before anything is erased because the fallback below keeps exactly the
    // entries still flagged.
    for (Behaviour* behaviour : _scratch) {
        behaviour->_listed = false;
    }
    // A subtree's behaviours stand together in the list, in the same order.
    const std::size_t first = IndexOf(_scratch.front());
    const auto begin = _list.begin() + static_cast<std::ptrdiff_t>(first);
    // The size test comes first so that std::equal never reads past the end. With A B C D listed
    // and a subtree of B C, first is 1, three entries remain for two, they match, and A D is left.
    if (_list.size() - first >= _scratch.size() && std::equal(_scratch.begin(), _scratch.end(), begin)) {
        const auto count = static_cast<std::ptrdiff_t>(_scratch.size());
        _list.erase(begin, begin + count);
        const auto calls = _calls.begin() + static_cast<std::ptrdiff_t>(first);
        _calls.erase(calls, calls + count);
    } else {
        // Reached when the subtree's entries do not stand as one run in this order. One pass moves
        // the kept entries forward: with B and D unflagged in A B C D, C moves to index 1 and both
        // vectors shrink to 2.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _list.size(); ++i) {
            if (_list[i]->_listed) {
                _list[kept] = _list[i];
                _calls[kept] = _calls[i];
                ++kept;
            }
        }
        _list.resize(kept);
        _calls.resize(kept);
    }
    ++_version;
}

void BehaviourList::InsertAt(std::size_t index, const std::vector<Behaviour*>& behaviours) {
    const auto at = static_cast<std::ptrdiff_t>(index);
    // Opens the gap in _calls at the same index as in _list, so both stay aligned. Inserting two
    // at index 1 of three moves the old entries 1 and 2 to 3 and 4.
    _calls.insert(_calls.begin() + at, behaviours.size(), 0);
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        behaviours[i]->_listed = true;
        _calls[index + i] = behaviours[i]->_frameCalls;
    }
    _list.insert(_list.begin() + at, behaviours.begin(), behaviours.end());
    ++_version;
}

void BehaviourList::Resync(SceneObject& object) {
    RemoveSubtree(object);
    if (!object.ActiveInHierarchy()) {
        return;
    }
    _scratch.clear();
    CollectActive(object, _scratch);
    if (!_scratch.empty()) {
        InsertAt(IndexAfter(object), _scratch);
    }
}

void BehaviourList::ResyncScene(Scene& scene) {
    for (const auto& root : scene._roots) {
        RemoveSubtree(*root);
    }
    if (!scene.IsActivated()) {
        return;
    }
    // Gathering all roots first means one search and one insertion for the whole scene.
    _scratch.clear();
    for (const auto& root : scene._roots) {
        CollectActive(*root, _scratch);
    }
    if (!_scratch.empty()) {
        InsertAt(IndexAfter(scene), _scratch);
    }
}

void BehaviourList::Unlist(SceneObject& object) {
    RemoveSubtree(object);
}

void BehaviourList::Added(Behaviour& behaviour) {
    const SceneObject& owner = behaviour.GetSceneObject();
    if (behaviour._listed || !owner.ActiveInHierarchy()) {
        return;
    }
    // Before the first listed behaviour that follows it: a later component of its object, one of its object's
    // children, or whatever follows its object.
    const Behaviour* next = nullptr;
    const auto& components = owner.Components();
    auto it = std::find_if(components.begin(), components.end(),
                           [&behaviour](const auto& c) { return c.get() == &behaviour; });
    // The search starts at the behaviour itself, which is passed over because it is not listed
    // yet.
    for (; it != components.end() && next == nullptr; ++it) {
        if (Behaviour* later = (*it)->AsBehaviour(); later != nullptr && later->_listed) {
            next = later;
        }
    }
    for (std::size_t i = 0; i < owner.ChildCount() && next == nullptr; ++i) {
        next = FirstListedIn(owner.Child(i));
    }
    const std::size_t index = next != nullptr ? IndexOf(next) : IndexAfter(owner);
    _scratch.assign(1, &behaviour);
    InsertAt(index, _scratch);
}

void BehaviourList::Removed(Behaviour& behaviour) {
    if (!behaviour._listed) {
        return;
    }
    behaviour._listed = false;
    const std::size_t index = IndexOf(&behaviour);
    if (index < _list.size()) {
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(index));
        _calls.erase(_calls.begin() + static_cast<std::ptrdiff_t>(index));
    }
    ++_version;
}

const std::vector<Behaviour*>& BehaviourList::Snapshot() {
    // _version starts at 1 and the stored version at 0, so the first call copies. The reference
    // returned is to a shared buffer, which the next call after a change rewrites.
    if (_snapshotVersion != _version) {
        _snapshot.assign(_list.begin(), _list.end());
        _snapshotVersion = _version;
    }
    return _snapshot;
}

const std::vector<Behaviour*>& BehaviourList::Snapshot(FrameCall call) {
    const std::uint8_t bit = FrameCallBit(call);
    std::size_t slot = 0;
    // Turns the bit into an array index: a value of 4 gives slot 2. The loop relies on exactly one
    // bit being set.
    while ((1u << slot) != bit) {
        ++slot;
    }
    std::vector<Behaviour*>& snapshot = _callSnapshots[slot];
    // Each slot keeps its own version, so after a change a call's copy is rebuilt only when that
    // call is next asked for.
    if (_callSnapshotVersions[slot] != _version) {
        snapshot.clear();
        for (std::size_t i = 0; i < _list.size(); ++i) {
            if ((_calls[i] & bit) != 0) {
                snapshot.push_back(_list[i]);
            }
        }
        _callSnapshotVersions[slot] = _version;
    }
    return snapshot;
}

}  // namespace Engine
