#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/di/ContainerError.h"
#include "engine/di/InjectTraits.h"
#include "engine/di/Injectable.h"
#include "engine/di/TypeId.h"

namespace Engine {

class DiContainer;
class SignalBus;
class InstallerBase;
class IInjectable;
template <class... Contracts>
class BindBuilder;
template <class TFactory>
class FactoryBuilder;

// How long the object of a binding lives: one per container (single), a new one per request
// (transient), or an existing object the container does not own (instance).
enum class Lifetime { Transient, Single, Instance };

namespace Detail {

struct Access;

using Upcast = void* (*)(void*);

template <class To, class From>
void* UpcastTo(void* object) {
    return static_cast<To*>(static_cast<From*>(object));
}

struct ContractSpec {
    TypeId Contract = nullptr;
    Upcast Cast = nullptr;
};

// A typed argument handed to one construction (Instantiate, WithArguments): it is used in place of a
// resolved dependency of the same type, once.
struct ExtraArg {
    TypeId Type = nullptr;
    void* Value = nullptr;
    bool Used = false;
};

// The object being made, for error messages and for extra arguments.
struct ResolveContext {
    TypeId Consumer = nullptr;
    const ResolveContext* Outer = nullptr;
    std::vector<ExtraArg>* Extras = nullptr;
};

struct BindingRecord;

// The fields and injection methods of an object made for the constructor of a single, kept until that
// constructor has run: `Chain` is the object's type and then who it was made for, outwards.
struct DeferredInjection {
    void* Object = nullptr;
    void (*Inject)(void* object, DiContainer& owner, ResolveContext& context) = nullptr;
    std::vector<TypeId> Chain;
    std::vector<ExtraArg> Extras;
};

// Makes the object of a binding (of the binding's concrete type). It calls `Access::Constructed` once
// the constructor has run, before injecting fields and methods.
using CreateFunction =
    std::function<void*(DiContainer& owner, BindingRecord& record, const ResolveContext* consumer)>;

// One binding statement: its contracts, its identifier, its source and its lifetime.
struct BindingRecord {
    std::vector<ContractSpec> Specs;
    std::string Identifier;
    TypeId Concrete = nullptr;
    CreateFunction Create;
    void* Instance = nullptr;
    Lifetime Life = Lifetime::Transient;
    bool LifetimeGiven = false;
    bool Eager = false;
    bool OnlyIfNotBound = false;
    bool Creating = false;
    bool Committed = false;
    std::size_t Index = 0;
    std::string SourceError;
    std::vector<std::shared_ptr<void>> ArgumentHolders;
    std::vector<ExtraArg> Arguments;
};

std::string DescribeContract(TypeId contract, std::string_view identifier);
std::string DescribeChain(const ResolveContext* context);

}  // namespace Detail

// The dependency-injection container. It holds bindings (contracts bound to a source), creates and owns
// the objects it makes, injects objects, and runs the lifecycle calls of the objects bound to the
// lifecycle interfaces. Containers form a tree: a container sees its own bindings and those of every
// container above it. Containers are always held by std::shared_ptr; a child keeps its parent alive.
//
// Use: install bindings (Bind..., Install), then Start() (eager objects in binding order, queued
// injections, the lifecycle objects), Initialize(), Tick()/FixedTick()/LateTick() per frame, Dispose().
//
// Cycles: a single is kept from the moment its constructor has run, so the injection methods and fields
// of what it needs may meet it. An object the container makes for the constructor of a single is handed
// to that constructor constructed, and gets its own fields and injection methods once the constructor has
// run (once the outermost one has, when singles are made for the constructors of singles). So "A takes B
// in its injection method, B takes A in its constructor" works whichever of the two is needed first.
// A cycle of constructors alone is an error.
class DiContainer : public std::enable_shared_from_this<DiContainer> {
    struct PrivateTag {};

public:
    static std::shared_ptr<DiContainer> Create(std::shared_ptr<DiContainer> parent = nullptr);
    DiContainer(PrivateTag, std::shared_ptr<DiContainer> parent);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* Parent() const { return _parent.get(); }
    // A new container below this one; it sees every binding of this one.
    std::shared_ptr<DiContainer> CreateSubContainer();

    // --- Bindings ---------------------------------------------------------------------------------
    // Binds the contracts to a source given by the returned builder (To, FromInstance, FromMethod,
    // FromFactory). With a single concrete contract and no source, the contract itself is created.
    template <class... Contracts>
    BindBuilder<Contracts...> Bind();
    // Binds T's declared interfaces and the lifecycle interfaces it implements to T.
    template <class T>
    auto BindInterfacesTo();
    // The same, and T itself.
    template <class T>
    auto BindInterfacesAndSelfTo();
    // Binds an existing object as T (lifetime instance; the container does not own it).
    template <class T>
    BindBuilder<T> BindInstance(T& instance);
    // Binds a placeholder factory to a creation method, a factory class or a memory pool.
    template <class TFactory>
    FactoryBuilder<TFactory> BindFactory();
    // The lifecycle calls of objects of type T run in this order relative to the others (negative
    // first, default 0; equal orders keep binding order). Seen by this container and those below.
    template <class T>
    void BindExecutionOrder(int order);

    // Creates an installer through this container (injected) and runs it into this container.
    template <class TInstaller, class... Args>
    TInstaller& Install(Args&&... args);
    // Runs an existing installer into this container.
    void Install(InstallerBase& installer);

    // Installs this container's own signal bus (the bus that declares signals).
    void InstallSignalBus();
    // Declares a signal on this container's own bus; requires InstallSignalBus().
    template <class TSignal>
    void DeclareSignal();

    // --- Resolution -------------------------------------------------------------------------------
    template <class T>
    T& Resolve(std::string_view identifier = {});
    template <class T>
    T* TryResolve(std::string_view identifier = {});
    // Every binding of T with this identifier, containers above first, then in binding order.
    template <class T>
    std::vector<T*> ResolveAll(std::string_view identifier = {});
    // Whether a binding of T (and identifier) is visible: in this container or any above it.
    template <class T>
    bool HasBinding(std::string_view identifier = {});

    // Creates a T (not bound) owned by this container, injected; the arguments are used for
    // dependencies of their own type (pass std::ref for references).
    template <class T, class... Args>
    T& Instantiate(Args&&... args);
    // Injects an existing object: its fields, then its injection methods Construct and Constructor.
    template <class T>
    void Inject(T& object);
    // Injects by what the static type T declares, without asking IInjectable.
    template <class T>
    void InjectDeclared(T& object);
    // Injects the object when the container starts (at once when it has started already); an object
    // queued twice is injected once.
    template <class T>
    void QueueForInject(T& object);

    // --- Lifecycle --------------------------------------------------------------------------------
    void Start();
    void Initialize();
    void Tick();
    void FixedTick();
    void LateTick();
    void Dispose();

    bool IsStarted() const { return _state != State::Installing; }
    bool IsInitialized() const { return _state == State::Initialized; }
    bool IsDisposed() const { return _state == State::Disposed; }

    // The signal bus of this container: its own (installed, or made on first use when a container above
    // has one). None when no container of the chain installed a bus.
    SignalBus* Bus();

private:
    friend struct Detail::Access;
    template <class...>
    friend class BindBuilder;
    template <class>
    friend class FactoryBuilder;

    enum class State { Installing, Started, Initialized, Disposed };

    struct Slot {
        Detail::BindingRecord* Record;
        Detail::Upcast Cast;
    };

    struct OwnedObject {
        void* Object;
        void (*Deleter)(void*);
    };

    struct LifecycleEntry {
        int Order;
        std::size_t Index;
        void* Object;
    };

    Detail::BindingRecord& NewRecord();
    void Flush();
    void Commit(std::unique_ptr<Detail::BindingRecord> record);
    const std::vector<Slot>* LocalSlots(TypeId contract, std::string_view identifier);
    std::vector<Slot> LocalMatches(TypeId contract, std::string_view identifier);
    bool HasBindingRaw(TypeId contract, std::string_view identifier);
    void* ResolveRaw(TypeId contract, std::string_view identifier, const Detail::ResolveContext* consumer,
                     bool optional);
    std::vector<void*> ResolveAllRaw(TypeId contract, std::string_view identifier,
                                     const Detail::ResolveContext* consumer);
    void* Provide(Detail::BindingRecord& record, const Detail::ResolveContext* consumer);
    void RunDeferredInjections();
    void Adopt(void* object, void (*deleter)(void*));
    int ExecutionOrderOf(TypeId concrete) const;
    void DeclareSignalRaw(TypeId signal);
    void RequireInstalling(std::string_view what) const;

    std::shared_ptr<DiContainer> _parent;
    State _state = State::Installing;
    std::vector<std::unique_ptr<Detail::BindingRecord>> _pending;
    std::vector<std::unique_ptr<Detail::BindingRecord>> _records;
    std::vector<std::unique_ptr<Detail::BindingRecord>> _dropped;
    std::unordered_map<TypeId, std::vector<Slot>> _slots;
    std::unordered_map<TypeId, int> _executionOrders;
    std::vector<OwnedObject> _owned;
    std::vector<std::function<void(DiContainer&)>> _injectQueue;
    // Singles whose constructor dependencies are being resolved now, and the injections of the objects
    // made for them, which wait until the outermost of those constructors has run.
    int _singleConstructions = 0;
    std::vector<Detail::DeferredInjection> _deferredInjections;
    std::unordered_set<const void*> _queued;
    std::vector<LifecycleEntry> _initializables;
    std::vector<LifecycleEntry> _tickables;
    std::vector<LifecycleEntry> _fixedTickables;
    std::vector<LifecycleEntry> _lateTickables;
    std::vector<LifecycleEntry> _disposables;
    std::unique_ptr<SignalBus> _bus;
    bool _busInstalled = false;
};

}  // namespace Engine

// The member templates, in dependency order.
#include "engine/di/Injector.h"
// (needs the injector)
#include "engine/di/BindBuilder.h"
// (needs the injector)
#include "engine/di/FactoryBuilder.h"
// (needs all of the above)
#include "engine/di/DiContainerTemplates.h"
