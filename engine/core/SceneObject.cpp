/*
 * Builds, reshapes, clones and tears down a tree of scene objects in which each owner holds its
 * children and components through unique pointers. Moving an object takes its pointer out of one
 * list and puts it into another, with parent and scene updated on the way. Changes that can affect
 * activity resync the runtime's behaviour list first and then refresh the lifecycle of the
 * subtree. Cloning copies the whole tree while recording handles and source-to-clone pairs,
 * redirects the handles, and only then places the result and starts its lifecycle.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCloning.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

// The transform is put in directly, without AttachComponent, so it gets no OnAttached call here.
// It must stay at index 0 of the components: CloneTree treats that slot as the transform and casts
// it without a check.
SceneObject::SceneObject(Runtime& runtime, std::string name) : Object(std::move(name)), _runtime(&runtime) {
    auto transform = std::make_unique<Transform>();
    transform->_owner = this;
    transform->_create = &Detail::CreateComponent<Transform>;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then components in reverse order, so handles to them read as empty from here on.
    while (!_children.empty()) {
        // Popping one at a time fixes the order, last sibling first, and keeps the vector
        // consistent while a child's destructor runs.
        _children.pop_back();
    }
    while (!_components.empty()) {
        // The transform sits at index 0, so it goes last and still exists while the other
        // components are destroyed.
        _components.pop_back();
    }
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(Runtime& runtime, std::string name) {
    return std::make_unique<SceneObject>(runtime, std::move(name));
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    // Under an inactive parent (or outside an activated scene) nothing of the subtree is listed either way.
    const bool placeActive =
        _parent != nullptr ? _parent->ActiveInHierarchy() : _scene != nullptr && _scene->IsActivated();
    // The test looks at the place, not at the object itself: when switching off, the object
    // already counts as inactive here, yet its behaviours still need the resync.
    if (placeActive) {
        _runtime->Behaviours().Resync(*this);
    }
    RefreshSubtreeLifecycle();
}

bool SceneObject::ActiveInHierarchy() const {
    // One inactive link on the way up settles the answer. The scene is read from the topmost
    // object, so a detached tree is never active, whatever its flags say.
    for (const SceneObject* current = this; current != nullptr; current = current->_parent) {
        if (!current->_activeSelf) {
            return false;
        }
        if (current->_parent == nullptr) {
            return current->_scene != nullptr && current->_scene->IsActivated();
        }
    }
    return false;
}

void SceneObject::SetLayer(int layer) {
    // The check comes before the write, so a rejected value leaves the old layer in place.
    // Children keep their own layers.
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("layer must be within 0..31, got " + std::to_string(layer));
    }
    _layer = layer;
}

SceneObject& SceneObject::Root() {
    SceneObject* current = this;
    while (current->_parent != nullptr) {
        current = current->_parent;
    }
    return *current;
}

// Returns a snapshot of raw pointers: reordering or adding children later does not disturb the
// list, but a pointer dangles once its child is destroyed.
std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) {
        children.push_back(child.get());
    }
    return children;
}

// Goes down one name per round and takes the first child that matches, active or not, without
// backtracking. With two children named "Arm", "Arm/Hand" is searched under the first one only. An
// empty path gives the object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->Name() == name) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        // For "Arm/Hand" the rest becomes "Hand", and after that it is empty, which ends the loop.
        // "Arm/" therefore finds the same object as "Arm".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    // Starts at the parent, so an object is not a child of itself; SetParent has to test that case
    // separately.
    for (const SceneObject* current = _parent; current != nullptr; current = current->_parent) {
        if (current == &ancestor) {
            return true;
        }
    }
    return false;
}

// Hands the caller the sole ownership: if the result is dropped, the object and its subtree are
// destroyed. Null means that no parent or scene owns it. The scene pointer is left alone here, and
// AttachUnder rewrites it.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto take = [this](std::vector<std::unique_ptr<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) {
            throw std::logic_error("scene object is not listed by its owner");
        }
        // Ownership moves out first, so that erase removes an empty slot instead of destroying
        // this object.
        std::unique_ptr<SceneObject> self = std::move(*it);
        list.erase(it);
        return self;
    };
    if (_parent != nullptr) {
        auto self = take(_parent->_children);
        _parent = nullptr;
        Transform::NoteChange();
        return self;
    }
    if (_scene != nullptr) {
        return take(_scene->_roots);
    }
    return nullptr;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    // Listeners are told even when the scene stays the same, because the chain of ancestors may
    // have changed. AttachUnder sets the parent beforehand but lists the object in its new owner
    // only afterwards.
    if (ITransformListener* listener = _transform->Listener()) {
        listener->OnHierarchyChanged();
    }
    for (auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

// `self` must be the pointer that owns this object. With a parent given, the `scene` argument is
// ignored and the parent's scene applies to the whole subtree. The object always lands last in the
// list.
void SceneObject::AttachUnder(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self) {
    Transform::NoteChange();
    if (parent != nullptr) {
        _parent = parent;
        SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        if (scene == nullptr) {
            throw std::logic_error("a scene object needs a parent or a scene");
        }
        _parent = nullptr;
        SetSceneRecursive(scene);
        scene->_roots.push_back(std::move(self));
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // Such a move would make the subtree own itself through a loop of unique pointers, and the
    // walks up the parent chain would never end.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        throw std::invalid_argument("cannot parent " + Name() + " under itself or its own descendant");
    }
    if (parent == _parent && (parent != nullptr || _scene != nullptr)) {
        // Same parent: move last among the siblings, as a fresh parenting does.
        SetSiblingIndex(static_cast<int>((parent ? parent->_children.size() : _scene->_roots.size()) - 1));
        return;
    }
    // World values are read while the old parent is still linked; after the detach they would be
    // computed without it.
    const glm::vec3 worldPosition = _transform->Position();
    const glm::quat worldRotation = _transform->Rotation();
    const glm::vec3 worldScale = _transform->LossyScale();
    Scene* targetScene = parent != nullptr ? parent->_scene : _scene;
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (!self) {
        throw std::logic_error("a detached object cannot be parented; instantiate it instead");
    }
    AttachUnder(parent, targetScene, std::move(self));
    if (worldPositionStays) {
        _transform->SetPosition(worldPosition);
        _transform->SetRotation(worldRotation);
        const Transform* parentTransform = _transform->Parent();
        glm::vec3 parentScale = parentTransform != nullptr ? parentTransform->LossyScale() : glm::vec3(1.0f);
        glm::vec3 localScale(1.0f);
        for (int i = 0; i < 3; ++i) {
            // The local scale is what gives the old world scale under the new parent: world 6
            // under a parent scale of 3 becomes 2. A parent scale of 0 cannot be divided by, so
            // the world value is taken as it is.
            localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        }
        _transform->SetLocalScale(localScale);
    }
    _runtime->Behaviours().Resync(*this);
    RefreshSubtreeLifecycle();
}

int SceneObject::SiblingIndex() const {
    // For a detached object the reference is bound to its own children only because it must refer
    // to something; the check below returns before the list is read.
    const auto& list = _parent != nullptr
                           ? _parent->_children
                           : (_scene != nullptr ? _scene->_roots : _children /* detached: none */);
    if (_parent == nullptr && _scene == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (_parent == nullptr && _scene == nullptr) {
        return;
    }
    auto& list = _parent != nullptr ? _parent->_children : _scene->_roots;
    const int current = SiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0. Among four
    // siblings, -5 becomes 0 and 99 becomes 3.
    const int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current == target) {
        return;
    }
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    // The target is the final index, counted after the removal. Moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    list.insert(list.begin() + target, std::move(self));
    // A new order does not change who is active, so the lifecycle needs no refresh, only the
    // behaviour order does.
    if (ActiveInHierarchy()) {
        _runtime->Behaviours().Resync(*this);
    }
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*_runtime, std::move(name));
    // Taken before the pointer is moved away; the object itself stays at the same address.
    SceneObject& ref = *child;
    ref.AttachUnder(this, _scene, std::move(child));
    ref.RefreshSubtreeLifecycle();
    return ref;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    // Owner and list entry are set before OnAttached, so the component can already reach its
    // object and siblings from there. A behaviour is registered with the runtime before its
    // lifecycle may start.
    component->_owner = this;
    Component* raw = component.get();
    _components.push_back(std::move(component));
    raw->OnAttached();
    if (Behaviour* behaviour = raw->AsBehaviour()) {
        _runtime->Behaviours().Added(*behaviour);
        behaviour->RefreshLifecycle();
    }
}

void SceneObject::Walk(const std::function<void(SceneObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    visit(*this);
    // Uses an index and reads the size anew each round, since the visitor may add children: the
    // vector may reallocate, and appended children are visited too.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->Walk(visit, includeInactive);
    }
}

void SceneObject::CollectBehaviours(std::vector<Behaviour*>& out, bool includeInactive) {
    // Looks only at the object's own flag, unlike Walk. Inactive branches below the start are cut
    // off, but inactive ancestors above it are not noticed.
    if (!includeInactive && !_activeSelf) {
        return;
    }
    for (const auto& component : _components) {
        if (Behaviour* behaviour = component->AsBehaviour()) {
            out.push_back(behaviour);
        }
    }
    for (const auto& child : _children) {
        child->CollectBehaviours(out, includeInactive);
    }
}

namespace {

// The behaviours of a subtree while its lifecycle is refreshed or torn down, one list per nesting level (a
// lifecycle call may activate or deactivate other objects). The lists keep their capacity, so taking an
// already-built object in and out of its scene allocates nothing once warm.
class SubtreeScratch {
public:
    SubtreeScratch() {
        // A level is created only when nesting goes deeper than before on this thread; otherwise
        // an earlier one is reused.
        if (s_depth == s_levels.size()) {
            s_levels.push_back(std::make_unique<Level>());
        }
        _level = s_levels[s_depth++].get();
    }
    ~SubtreeScratch() {
        // Clearing drops the entries but keeps the capacity. Scopes must end in reverse order of
        // their creation, which holds for local variables.
        _level->Behaviours.clear();
        _level->Handles.clear();
        --s_depth;
    }
    SubtreeScratch(const SubtreeScratch&) = delete;
    SubtreeScratch& operator=(const SubtreeScratch&) = delete;

    std::vector<Behaviour*>& Behaviours() { return _level->Behaviours; }
    // Handles to the collected behaviours, in order: one destroyed by an earlier call reads as empty.
    std::vector<Ref<Behaviour>>& Handles() {
        // Rebuilt from the collected pointers on each call, so collect first and call this before
        // any lifecycle code can destroy one of them.
        _level->Handles.assign(_level->Behaviours.begin(), _level->Behaviours.end());
        return _level->Handles;
    }

private:
    struct Level {
        std::vector<Behaviour*> Behaviours;
        std::vector<Ref<Behaviour>> Handles;
    };
    // Levels are held by pointer so that growth of this vector in a nested scope does not move the
    // level an outer scope is still using.
    static thread_local std::vector<std::unique_ptr<Level>> s_levels;
    static thread_local std::size_t s_depth;
    Level* _level;
};

thread_local std::vector<std::unique_ptr<SubtreeScratch::Level>> SubtreeScratch::s_levels;
thread_local std::size_t SubtreeScratch::s_depth = 0;

}  // namespace

void SceneObject::RefreshSubtreeLifecycle() {
    SubtreeScratch scratch;
    // Inactive objects are included, because behaviours that have just become inactive need the
    // refresh as well.
    CollectBehaviours(scratch.Behaviours(), true);
    for (auto& handle : scratch.Handles()) {
        if (Behaviour* behaviour = handle.Get()) {
            behaviour->RefreshLifecycle();
        }
    }
}

void SceneObject::TeardownSubtree() {
    SubtreeScratch scratch;
    CollectBehaviours(scratch.Behaviours(), true);
    std::vector<Ref<Behaviour>>& handles = scratch.Handles();
    for (auto& handle : handles) {
        if (Behaviour* behaviour = handle.Get(); behaviour != nullptr && behaviour->_enabledNotified) {
            // Cleared before the calls below, so a nested teardown of the same behaviour does not
            // disable it a second time.
            behaviour->_enabledNotified = false;
            behaviour->StopAllRoutines();
            behaviour->OnDisabled();
        }
    }
    // A second pass, so every behaviour still alive has been disabled before the first one is told
    // of its destruction. Handles are checked again because the first pass may have destroyed
    // some.
    for (auto& handle : handles) {
        if (Behaviour* behaviour = handle.Get()) {
            behaviour->RunDestroyed();
        }
    }
}

// ---- cloning ----

namespace {

class CloneScope final : public Detail::CloneTracker {
public:
    // Scopes form a stack per thread: a clone started during another one gets its own records, and
    // the outer scope becomes active again afterwards.
    CloneScope() : _previous(s_active) { s_active = this; }
    ~CloneScope() { s_active = _previous; }
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    static CloneScope* Current() { return s_active; }

    void Track(RefBase& ref, Retarget retarget) override { _tracked[&ref] = retarget; }
    // Forgets the address, so that Apply does not touch this handle.
    void Untrack(RefBase& ref) override { _tracked.erase(&ref); }

    void Map(const Object& source, Object& clone) { _map[&source] = &clone; }

    // Re-points every handle copied into the clone that names an object of the source hierarchy.
    void Apply() {
        s_active = _previous;  // retargeting assigns handles; do not track those assignments
        for (auto& [ref, retarget] : _tracked) {
            Object* target = ref->TargetObject();
            if (target == nullptr) {
                continue;
            }
            // Handles to objects outside the source hierarchy are not in the map and keep their
            // target, so the clone shares those objects with the source.
            if (auto it = _map.find(target); it != _map.end()) {
                retarget(*ref, *it->second);
            }
        }
        _tracked.clear();
    }

private:
    static thread_local CloneScope* s_active;
    CloneScope* _previous;
    std::unordered_map<RefBase*, Retarget> _tracked;
    std::unordered_map<const Object*, Object*> _map;
};

thread_local CloneScope* CloneScope::s_active = nullptr;

}  // namespace

Detail::CloneTracker* Detail::CloneTracker::Active() {
    // Null when no clone is being built on this thread, since the active scope is thread local.
    return CloneScope::Current();
}

struct HierarchyCloner {
    static std::unique_ptr<Component> CloneComponent(const Component& source,
                                                     const ComponentCloning& cloning) {
        std::unique_ptr<Component> copy = source._create();
        // Passed on so that the clone can itself be cloned later.
        copy->_create = source._create;
        copy->SetName(source.Name());
        if (const Behaviour* behaviour = source.AsBehaviour()) {
            // The cast holds because the copy comes from the factory stored for the source's own
            // type.
            static_cast<Behaviour&>(*copy)._enabled = behaviour->_enabled;
        }
        // Looked up by the runtime type. Without a registered field copy, the new component keeps
        // its default values apart from name and enabled flag.
        if (ComponentCloning::CopyFields copyFields = cloning.FieldCopyOf(typeid(source))) {
            copyFields(*copy, source);
        }
        return copy;
    }

    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& source, CloneScope& scope) {
        const ComponentCloning& cloning = ComponentCloning::Of(source.GetRuntime());
        auto clone = std::make_unique<SceneObject>(source.GetRuntime(), source.Name());
        clone->_activeSelf = source._activeSelf;
        clone->_layer = source._layer;
        clone->_tag = source._tag;
        // Recorded for objects and components alike, since a handle may name either.
        scope.Map(source, *clone);
        for (std::size_t i = 0; i < source._components.size(); ++i) {
            const Component& component = *source._components[i];
            if (i == 0) {
                // The transform: copy the placement into the clone's own transform.
                const auto& from = static_cast<const Transform&>(component);
                clone->_transform->SetLocalPosition(from.LocalPosition());
                clone->_transform->SetLocalRotation(from.LocalRotation());
                clone->_transform->SetLocalScale(from.LocalScale());
                scope.Map(component, *clone->_transform);
                continue;
            }
            std::unique_ptr<Component> copy = CloneComponent(component, cloning);
            copy->_owner = clone.get();
            scope.Map(component, *copy);
            Component* raw = copy.get();
            // Added in source order, so a component has the same index in the clone; Instantiate
            // for components depends on that. AttachComponent is bypassed, which leaves
            // registration and lifecycle to Place.
            clone->_components.push_back(std::move(copy));
            // At this point the object has no cloned children yet, and copied handles may still
            // point into the source.
            raw->OnAttached();
        }
        for (const auto& child : source._children) {
            auto childClone = CloneTree(*child, scope);
            // Only the parent link is set; the scene stays null throughout the tree until
            // AttachUnder fills it in.
            childClone->_parent = clone.get();
            Transform::NoteChange();
            clone->_children.push_back(std::move(childClone));
        }
        return clone;
    }

    static std::unique_ptr<SceneObject> Clone(const SceneObject& source, std::string name) {
        CloneScope scope;
        auto clone = CloneTree(source, scope);
        clone->SetName(std::move(name));
        // Has to wait for the whole tree, because a handle may name an object that is cloned later
        // than its holder.
        scope.Apply();
        return clone;
    }

    static SceneObject& Place(std::unique_ptr<SceneObject> clone, SceneObject* parent, Scene* scene,
                              const InstantiateHook& hook) {
        SceneObject& ref = *clone;
        ref.AttachUnder(parent, scene, std::move(clone));
        // The order matters: the clone is in its scene and the behaviour list is synced before the
        // hook runs, and the hook can still set values that the first lifecycle calls will see.
        ref.GetRuntime().Behaviours().Resync(ref);
        if (hook) {
            hook(ref);
        }
        ref.RefreshSubtreeLifecycle();
        return ref;
    }
};

SceneObject& Instantiate(const SceneObject& source, SceneObject* parent,
                         const InstantiateHook& beforeLifecycle) {
    Scene* scene = nullptr;
    // The scene is resolved before cloning, so a failure leaves nothing half built. With a parent,
    // `scene` stays null and the parent's scene is used.
    if (parent == nullptr) {
        scene = source.GetRuntime().Scenes().GetActiveScene();
        if (scene == nullptr) {
            throw std::logic_error("cannot instantiate " + source.Name() + ": no active scene");
        }
    }
    // Only the top object gets the suffix, "Crate" becoming "Crate(Clone)"; its children keep
    // their names.
    auto clone = HierarchyCloner::Clone(source, source.Name() + "(Clone)");
    return HierarchyCloner::Place(std::move(clone), parent, scene, beforeLifecycle);
}

SceneObject& Instantiate(const SceneObject& source, Scene& scene, const InstantiateHook& beforeLifecycle) {
    auto clone = HierarchyCloner::Clone(source, source.Name() + "(Clone)");
    return HierarchyCloner::Place(std::move(clone), nullptr, &scene, beforeLifecycle);
}

std::unique_ptr<SceneObject> CloneDetached(const SceneObject& source, std::string name) {
    // Place is skipped, so the caller owns a tree without a scene.
    return HierarchyCloner::Clone(source, std::move(name));
}

void Detail::ThrowNotDefaultConstructible(const std::type_info& type) {
    throw std::logic_error(std::string("a component of type ") + type.name() +
                           " cannot be cloned: it has no default constructor");
}

ComponentCloning& ComponentCloning::Of(Runtime& runtime) {
    // One registry per runtime, created on first use.
    return runtime.Services().GetOrCreate<ComponentCloning>();
}

std::size_t Detail::ComponentIndex(const Component& component) {
    const auto& components = component.GetSceneObject().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Compares addresses, not types, so two components of the same type on one object are told
        // apart.
        if (components[i].get() == &component) {
            return i;
        }
    }
    throw std::logic_error("component is not listed by its object");
}

void Destroy(SceneObject& object, float delaySeconds) {
    object.GetRuntime().Destroy(object, delaySeconds);
}

void Destroy(Component& component, float delaySeconds) {
    component.GetRuntime().Destroy(component, delaySeconds);
}

}  // namespace Engine
