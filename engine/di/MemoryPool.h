#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ContainerError.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/IMemoryPool.h"
#include "engine/di/TypeId.h"

namespace Engine {

class DiContainer;

// How a memory pool is made (FactoryBuilder::FromPool).
struct MemoryPoolOptions {
    // Members made when the pool is created.
    std::size_t InitialSize = 0;
    // The hierarchy each member is a new copy of (an object template's prototype); its root carries the
    // member component.
    const SceneObject* Template = nullptr;
    // The name of the group object that holds the members: a child of the context's object for an object
    // context, a root object of the context's scene otherwise.
    std::string Group;

    MemoryPoolOptions& WithInitialSize(std::size_t size) {
        InitialSize = size;
        return *this;
    }
    MemoryPoolOptions& FromTemplate(const SceneObject& source) {
        Template = &source;
        return *this;
    }
    MemoryPoolOptions& FromTemplate(const Component& rootComponent) {
        Template = &rootComponent.GetSceneObject();
        return *this;
    }
    MemoryPoolOptions& UnderGroup(std::string name) {
        Group = std::move(name);
        return *this;
    }
};

namespace Detail {
SceneObject& MakePoolGroup(DiContainer& container, const SceneObject& source, const std::string& name);
SceneObject& InstantiatePoolMember(DiContainer& container, const SceneObject& source, SceneObject& group);
[[noreturn]] void ThrowPoolError(const std::string& message);
}  // namespace Detail

// A memory pool of components TMember spawned with (TArgs...). Members are copies of a template made
// through the container (so they are injected); idle members are inactive under the pool's group object.
// Spawning takes an idle member, or makes a new one when none is idle (there is no maximum), activates its
// object, then calls `member.OnSpawned(args..., pool)`; despawning calls `member.OnDespawned()`,
// deactivates the object and keeps the member for a later spawn. Declare one class per pool:
//
//     class BulletFacadeMemoryPool : public Engine::MemoryPool<BulletFacade, const BulletInfo&> {};
template <class TMember, class... TArgs>
class MemoryPool : public IMemoryPool {
public:
    using Options = MemoryPoolOptions;

    MemoryPool() = default;
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Creates the group object and the initial members.
    void Setup(DiContainer& container, const Options& options) {
        static_assert(std::is_base_of_v<Component, TMember>, "a memory pool holds components");
        static_assert(
            requires(TMember & member, TArgs... args, IMemoryPool & pool) {
                member.OnSpawned(args..., pool);
            },
            "a pooled component needs OnSpawned(the pool's arguments..., Engine::IMemoryPool&)");
        static_assert(
            requires(TMember & member) { member.OnDespawned(); }, "a pooled component needs OnDespawned()");
        if (_container != nullptr) {
            Detail::ThrowPoolError("the memory pool " + Describe() + " is set up twice");
        }
        if (options.Template == nullptr) {
            Detail::ThrowPoolError("the memory pool of " + std::string(TypeName<TMember>()) +
                                   " has no template");
        }
        if (options.Group.empty()) {
            Detail::ThrowPoolError("the memory pool of " + std::string(TypeName<TMember>()) +
                                   " has no group name");
        }
        _container = &container;
        _template = options.Template;
        _group = Detail::MakePoolGroup(container, *_template, options.Group);
        for (std::size_t i = 0; i < options.InitialSize; ++i) {
            _idle.push_back(Ref<TMember>(MakeMember()));
        }
    }

    TMember* Spawn(TArgs... args) {
        if (_container == nullptr) {
            Detail::ThrowPoolError("the memory pool of " + std::string(TypeName<TMember>()) +
                                   " is not set up");
        }
        TMember* member = nullptr;
        while (member == nullptr && !_idle.empty()) {
            member = _idle.back().Get();  // a member destroyed by someone else is dropped
            _idle.pop_back();
        }
        if (member == nullptr) {
            member = &MakeMember();
        }
        _active.push_back(Ref<TMember>(member));
        member->GetSceneObject().SetActive(true);
        member->OnSpawned(args..., static_cast<IMemoryPool&>(*this));
        return member;
    }

    void Despawn(TMember& member) {
        auto found = std::find_if(_active.begin(), _active.end(),
                                  [&](const Ref<TMember>& active) { return active.Get() == &member; });
        if (found == _active.end()) {
            Detail::ThrowPoolError(member.GetSceneObject().Name() +
                                   " is not a spawned member of the memory pool " + Describe());
        }
        _active.erase(found);
        member.OnDespawned();
        member.GetSceneObject().SetActive(false);
        _idle.push_back(Ref<TMember>(&member));
    }

    void Despawn(Component& member) override {
        auto* typed = dynamic_cast<TMember*>(&member);
        if (typed == nullptr) {
            Detail::ThrowPoolError("a " + member.Name() +
                                   " component cannot be despawned into the memory pool " + Describe());
        }
        Despawn(*typed);
    }

    std::size_t NumTotal() const override { return NumActive() + NumInactive(); }
    std::size_t NumActive() const override { return CountAlive(_active); }
    std::size_t NumInactive() const override { return CountAlive(_idle); }

    SceneObject* Group() const { return _group.Get(); }

private:
    TMember& MakeMember() {
        SceneObject* group = _group.Get();
        if (group == nullptr) {
            Detail::ThrowPoolError("the group object of the memory pool of " +
                                   std::string(TypeName<TMember>()) + " has been destroyed");
        }
        SceneObject& made = Detail::InstantiatePoolMember(*_container, *_template, *group);
        TMember* member = made.GetComponent<TMember>();
        if (member == nullptr) {
            Detail::ThrowPoolError("the template " + _template->Name() + " of the memory pool " + Describe() +
                                   " has no " + std::string(TypeName<TMember>()) + " on its root");
        }
        return *member;
    }

    std::string Describe() const {
        const SceneObject* group = _group.Get();
        return group != nullptr ? "\"" + group->Name() + "\"" : "of " + std::string(TypeName<TMember>());
    }

    static std::size_t CountAlive(const std::vector<Ref<TMember>>& members) {
        return static_cast<std::size_t>(std::count_if(
            members.begin(), members.end(), [](const Ref<TMember>& member) { return bool(member); }));
    }

    DiContainer* _container = nullptr;
    const SceneObject* _template = nullptr;
    Ref<SceneObject> _group;
    std::vector<Ref<TMember>> _idle;
    std::vector<Ref<TMember>> _active;
};

}  // namespace Engine
