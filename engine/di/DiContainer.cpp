/*
 * Turns binding statements into records, answers requests from them and runs the lifecycle of the
 * bound objects. NewRecord opens a statement in _pending, Flush commits it into _records and
 * _slots, and LocalMatches flushes before it looks. ResolveRaw finds a slot here or in a container
 * above, Provide returns or creates the object, and the slot's Cast turns it into the contract's
 * pointer. Start fills the lifecycle lists that Initialize, the ticks and Dispose walk, as the
 * state goes from Installing through Started to Initialized and finally Disposed. Adopted objects
 * live until the destructor.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>
#include <string>

#include "engine/di/Installer.h"
#include "engine/di/SignalBus.h"

namespace Engine {

namespace Detail {

std::string DescribeContract(TypeId contract, std::string_view identifier) {
    std::string text(contract->Name());
    if (!identifier.empty()) {
        text += " with identifier \"" + std::string(identifier) + "\"";
    }
    return text;
}

// Lists the consumers from the innermost outwards, so a Weapon being made for a Player reads
// "Weapon <- Player".
std::string DescribeChain(const ResolveContext* context) {
    if (context == nullptr || context->Consumer == nullptr) {
        return "a direct request";
    }
    std::string text(context->Consumer->Name());
    for (const ResolveContext* outer = context->Outer; outer != nullptr; outer = outer->Outer) {
        if (outer->Consumer != nullptr) {
            text += " <- " + std::string(outer->Consumer->Name());
        }
    }
    return text;
}

// Relies on the Used marks, so it has to run after the dependencies were matched; otherwise each
// extra would count as left over.
void RequireExtrasUsed(const ResolveContext& context) {
    if (context.Extras == nullptr) {
        return;
    }
    for (const ExtraArg& extra : *context.Extras) {
        if (!extra.Used) {
            throw ContainerError("the argument of type " + std::string(extra.Type->Name()) + " given for " +
                                 std::string(context.Consumer->Name()) + " matches none of its dependencies");
        }
    }
}

void ThrowNullFromMethod(const BindingRecord& record) {
    throw ContainerError("the creation method of " +
                         DescribeContract(record.Specs[0].Contract, record.Identifier) + " gave no object");
}

}  // namespace Detail

namespace {

// Compares exact type ids: an interface that merely derives from ITickable is not a lifecycle
// contract.
bool IsLifecycleContract(TypeId contract) {
    return contract == TypeIdOf<IInitializable>() || contract == TypeIdOf<ITickable>() ||
           contract == TypeIdOf<IFixedTickable>() || contract == TypeIdOf<ILateTickable>() ||
           contract == TypeIdOf<IDisposable>();
}

}  // namespace

// Shared ownership is required, because CreateSubContainer calls shared_from_this. A child holds
// its parent by shared_ptr, so the parent outlives it.
std::shared_ptr<DiContainer> DiContainer::Create(std::shared_ptr<DiContainer> parent) {
    return std::make_shared<DiContainer>(PrivateTag{}, std::move(parent));
}

DiContainer::DiContainer(PrivateTag, std::shared_ptr<DiContainer> parent) : _parent(std::move(parent)) {}

DiContainer::~DiContainer() {
    // Dispose runs first, while the objects it calls still exist.
    Dispose();
    // Objects go in reverse order of creation, so that nothing outlives what it was given.
    for (auto it = _owned.rbegin(); it != _owned.rend(); ++it) {
        it->Deleter(it->Object);
    }
    _owned.clear();
}

std::shared_ptr<DiContainer> DiContainer::CreateSubContainer() {
    return Create(shared_from_this());
}

void DiContainer::RequireInstalling(std::string_view what) const {
    if (_state != State::Installing) {
        throw ContainerError(std::string(what) + " is not possible once the container has started");
    }
}

// Opening a statement completes the one before it. Records are held by unique_ptr, so the returned
// reference stays valid when the vectors move or grow.
Detail::BindingRecord& DiContainer::NewRecord() {
    Flush();
    _pending.push_back(std::make_unique<Detail::BindingRecord>());
    return *_pending.back();
}

void DiContainer::Flush() {
    if (_pending.empty()) {
        return;
    }
    // The list is taken out before committing because Commit can come back here through
    // HasBindingRaw and LocalMatches; the nested Flush then finds nothing pending.
    std::vector<std::unique_ptr<Detail::BindingRecord>> pending = std::move(_pending);
    _pending.clear();
    for (auto& record : pending) {
        Commit(std::move(record));
    }
}

void DiContainer::Commit(std::unique_ptr<Detail::BindingRecord> record) {
    // From here on the statement's builder throws instead of changing the record.
    record->Committed = true;
    if (!record->SourceError.empty()) {
        throw ContainerError(record->SourceError);
    }
    // Reached by FromInstance followed by AsTransient. In the opposite order FromInstance turns
    // the lifetime back to Instance, so no error arises.
    if (record->Create == nullptr && record->Life == Lifetime::Transient) {
        throw ContainerError("the instance binding of " +
                             Detail::DescribeContract(record->Specs[0].Contract, record->Identifier) +
                             " cannot be transient");
    }
    // One contract once per statement.
    std::vector<Detail::ContractSpec> contracts;
    for (const Detail::ContractSpec& spec : record->Specs) {
        const bool seen =
            std::any_of(contracts.begin(), contracts.end(),
                        [&](const Detail::ContractSpec& other) { return other.Contract == spec.Contract; });
        if (!seen) {
            contracts.push_back(spec);
        }
    }
    // Each contract is judged separately: for Bind<A, B> with B already bound above, only A is
    // kept. The record has no slots yet, so it cannot find itself.
    if (record->OnlyIfNotBound) {
        std::erase_if(contracts, [&](const Detail::ContractSpec& spec) {
            return HasBindingRaw(spec.Contract, record->Identifier);
        });
    }
    if (contracts.empty()) {
        // The record is kept although it serves nothing, since a builder may still point to it and
        // read its Committed flag.
        _dropped.push_back(std::move(record));
        return;
    }
    record->Specs = std::move(contracts);
    // The index equals the record's position in _records and so follows binding order.
    record->Index = _records.size();
    for (const Detail::ContractSpec& spec : record->Specs) {
        _slots[spec.Contract].push_back(Slot{record.get(), spec.Cast});
    }
    _records.push_back(std::move(record));
}

// Identifiers must match exactly, so a request without one does not find a binding that has one.
// The result is a copy, which stays intact if creating an object changes _slots.
std::vector<DiContainer::Slot> DiContainer::LocalMatches(TypeId contract, std::string_view identifier) {
    Flush();
    std::vector<Slot> matches;
    auto found = _slots.find(contract);
    if (found == _slots.end()) {
        return matches;
    }
    for (const Slot& slot : found->second) {
        if (slot.Record->Identifier == identifier) {
            matches.push_back(slot);
        }
    }
    return matches;
}

bool DiContainer::HasBindingRaw(TypeId contract, std::string_view identifier) {
    for (DiContainer* container = this; container != nullptr; container = container->_parent.get()) {
        if (!container->LocalMatches(contract, identifier).empty()) {
            return true;
        }
    }
    return false;
}

// The nearest container with a match wins and hides those above it. Ambiguity is judged within
// that container only: one binding in the scene and one in the project is no conflict, while two
// in the scene are.
void* DiContainer::ResolveRaw(TypeId contract, std::string_view identifier,
                              const Detail::ResolveContext* consumer, bool optional) {
    // An unnamed request for the bus skips the bindings altogether; if Bus() gives null it ends as
    // an unset optional or a missing binding.
    if (contract == TypeIdOf<SignalBus>() && identifier.empty()) {
        // Every container answers with its own bus, which forwards to the declaring one above.
        if (SignalBus* bus = Bus()) {
            return bus;
        }
    } else {
        for (DiContainer* container = this; container != nullptr; container = container->_parent.get()) {
            std::vector<Slot> matches = container->LocalMatches(contract, identifier);
            if (matches.size() > 1) {
                throw ContainerError("ambiguous binding: " + std::to_string(matches.size()) +
                                     " bindings of " + Detail::DescribeContract(contract, identifier) +
                                     " in one container, required by " + Detail::DescribeChain(consumer));
            }
            if (matches.size() == 1) {
                // Provide runs on the container that holds the record, so a project binding
                // requested through a scene is created with the project's container. Cast then
                // adjusts the address, which can differ between an object and its base classes.
                return matches[0].Cast(container->Provide(*matches[0].Record, consumer));
            }
        }
        // Checked after the search, so an explicit DiContainer binding takes precedence. The
        // answer is the container that was asked, not the topmost one.
        if (contract == TypeIdOf<DiContainer>() && identifier.empty()) {
            return this;
        }
    }
    if (optional) {
        return nullptr;
    }
    throw ContainerError("missing binding: nothing bound to " +
                         Detail::DescribeContract(contract, identifier) +
                         " is visible to the container, required by " + Detail::DescribeChain(consumer));
}

// Recursion puts the topmost container first: A bound in the project and B, C in the scene give A,
// B, C. No match gives an empty list, not an error.
std::vector<void*> DiContainer::ResolveAllRaw(TypeId contract, std::string_view identifier,
                                              const Detail::ResolveContext* consumer) {
    std::vector<void*> result;
    if (_parent != nullptr) {
        result = _parent->ResolveAllRaw(contract, identifier, consumer);
    }
    for (const Slot& slot : LocalMatches(contract, identifier)) {
        result.push_back(slot.Cast(Provide(*slot.Record, consumer)));
    }
    return result;
}

void* DiContainer::Provide(Detail::BindingRecord& record, const Detail::ResolveContext* consumer) {
    if (record.Instance != nullptr) {
        return record.Instance;
    }
    // If A needs B and B needs A, the second request for A arrives while its flag is still set.
    // Without this check the two would recurse endlessly.
    if (record.Creating) {
        throw ContainerError("circular dependency: " + std::string(record.Concrete->Name()) +
                             " is needed while it is being constructed, by " +
                             Detail::DescribeChain(consumer));
    }
    record.Creating = true;
    try {
        void* object = record.Create(*this, record, consumer);
        record.Creating = false;
        return object;
    } catch (...) {
        // Cleared on failure too, or a later request would be reported as a circular dependency.
        record.Creating = false;
        throw;
    }
}

void DiContainer::RunDeferredInjections() {
    // Waits until no single is under construction, so the injections do not run in the middle of
    // one.
    if (_singleConstructions > 0 || _deferredInjections.empty()) {
        return;
    }
    // In the order the objects were made; what these injections make for singles keeps its own list.
    std::vector<Detail::DeferredInjection> kept = std::move(_deferredInjections);
    _deferredInjections.clear();
    for (Detail::DeferredInjection& injection : kept) {
        // The chain of consumers as it was when the object was made, for the errors.
        std::vector<Detail::ResolveContext> chain(injection.Chain.size());
        // Links the stored consumers again: for A, B, C, A's Outer is B, B's is C and C's is null.
        // The vector has its full size beforehand, so these pointers stay valid. Only the first
        // entry carries the extras, which requires a chain that is not empty.
        for (std::size_t i = 0; i < chain.size(); ++i) {
            chain[i].Consumer = injection.Chain[i];
            chain[i].Outer = i + 1 < chain.size() ? &chain[i + 1] : nullptr;
        }
        chain.front().Extras = &injection.Extras;
        injection.Inject(injection.Object, *this, chain.front());
    }
}

// The order of adoption matters, because the destructor deletes in reverse.
void DiContainer::Adopt(void* object, void (*deleter)(void*)) {
    _owned.push_back(OwnedObject{object, deleter});
}

// An order set in a nearer container overrides one set above; a type with no order counts as 0.
int DiContainer::ExecutionOrderOf(TypeId concrete) const {
    for (const DiContainer* container = this; container != nullptr; container = container->_parent.get()) {
        auto found = container->_executionOrders.find(concrete);
        if (found != container->_executionOrders.end()) {
            return found->second;
        }
    }
    return 0;
}

void DiContainer::Install(InstallerBase& installer) {
    RequireInstalling("Install");
    // Earlier statements are completed first, so the installer sees them as bound. The second
    // Flush completes its own last statement, so an error in it surfaces from this call.
    Flush();
    // The previous container is put back even after a throw, which lets an installer be run again
    // for another container while it is already installing.
    DiContainer* previous = installer._container;
    installer._container = this;
    try {
        installer.InstallBindings();
        Flush();
    } catch (...) {
        installer._container = previous;
        throw;
    }
    installer._container = previous;
}

void DiContainer::InstallSignalBus() {
    RequireInstalling("InstallSignalBus");
    if (_busInstalled) {
        throw ContainerError("the signal bus is installed twice in one container");
    }
    // Bus() may already have made a forwarding bus and handed it out; replacing it would leave its
    // users with a dangling pointer.
    if (_bus != nullptr) {
        throw ContainerError("the signal bus must be installed before anything in the container uses it");
    }
    SignalBus* above = _parent != nullptr ? _parent->Bus() : nullptr;
    _bus = std::make_unique<SignalBus>(above);
    _busInstalled = true;
    BindInstance(*_bus);
}

void DiContainer::DeclareSignalRaw(TypeId signal) {
    // A forwarding bus made by Bus() is not enough: signals are declared only where a bus was
    // installed.
    if (!_busInstalled) {
        throw ContainerError("cannot declare the signal " + std::string(signal->Name()) +
                             ": this container has no signal bus installed (SignalBusInstaller)");
    }
    _bus->DeclareRaw(signal);
}

// Creates the local bus on demand, and through the recursion one in each container between here
// and the nearest that has one. The result is null when there is none above, and a disposed
// container makes no new bus.
SignalBus* DiContainer::Bus() {
    if (_bus != nullptr) {
        return _bus.get();
    }
    if (_parent == nullptr || _state == State::Disposed) {
        return nullptr;
    }
    SignalBus* above = _parent->Bus();
    if (above == nullptr) {
        return nullptr;
    }
    _bus = std::make_unique<SignalBus>(above);
    return _bus.get();
}

void DiContainer::Start() {
    if (_state != State::Installing) {
        throw ContainerError("the container is started twice");
    }
    Flush();
    // Set before anything is created, so code running during the start can no longer install.
    _state = State::Started;

    // 1. Eager objects, in binding order.
    std::vector<void*> made(_records.size(), nullptr);
    for (std::size_t i = 0; i < _records.size(); ++i) {
        if (_records[i]->Eager) {
            made[i] = Provide(*_records[i], nullptr);
        }
    }

    // 2. Objects queued for injection.
    std::vector<std::function<void(DiContainer&)>> queue = std::move(_injectQueue);
    _injectQueue.clear();
    _queued.clear();
    for (auto& inject : queue) {
        inject(*this);
    }

    // 3. The objects bound to lifecycle interfaces, in binding order (one object per binding).
    for (std::size_t i = 0; i < _records.size(); ++i) {
        Detail::BindingRecord& record = *_records[i];
        const bool hasLifecycle =
            std::any_of(record.Specs.begin(), record.Specs.end(),
                        [](const Detail::ContractSpec& spec) { return IsLifecycleContract(spec.Contract); });
        if (!hasLifecycle) {
            continue;
        }
        // Reuses the eager object. Asking Provide again would make a second one for a transient
        // binding, and the lifecycle calls would miss the first.
        void* object = made[i] != nullptr ? made[i] : Provide(record, nullptr);
        const int order = ExecutionOrderOf(record.Concrete);
        for (const Detail::ContractSpec& spec : record.Specs) {
            // Stores the pointer already cast to the interface, because the later static_cast from
            // void* is valid only for exactly that type. An object with two lifecycle contracts
            // gets an entry in both lists.
            LifecycleEntry entry{order, i, spec.Cast(object)};
            if (spec.Contract == TypeIdOf<IInitializable>()) {
                _initializables.push_back(entry);
            } else if (spec.Contract == TypeIdOf<ITickable>()) {
                _tickables.push_back(entry);
            } else if (spec.Contract == TypeIdOf<IFixedTickable>()) {
                _fixedTickables.push_back(entry);
            } else if (spec.Contract == TypeIdOf<ILateTickable>()) {
                _lateTickables.push_back(entry);
            } else if (spec.Contract == TypeIdOf<IDisposable>()) {
                _disposables.push_back(entry);
            }
        }
    }
    const auto byOrder = [](const LifecycleEntry& left, const LifecycleEntry& right) {
        return left.Order < right.Order;
    };
    // The sort is stable, so equal orders keep binding order: bindings 0, 1, 2 with orders 0, -10,
    // 0 run as 1, 0, 2.
    for (auto* list : {&_initializables, &_tickables, &_fixedTickables, &_lateTickables, &_disposables}) {
        std::stable_sort(list->begin(), list->end(), byOrder);
    }
}

void DiContainer::Initialize() {
    if (_state != State::Started) {
        throw ContainerError(_state == State::Installing
                                 ? "the container is initialised before it has started"
                                 : "the container is initialised twice");
    }
    for (const LifecycleEntry& entry : _initializables) {
        static_cast<IInitializable*>(entry.Object)->Initialize();
    }
    // Changed only after the last Initialize has returned, so no tick reaches an object while
    // others are still being initialised. If one throws, ticking stays off.
    _state = State::Initialized;
}

void DiContainer::Tick() {
    for (const LifecycleEntry& entry : _tickables) {
        // Checked before each entry, because a tick may dispose the container; the remaining
        // objects are then skipped.
        if (_state != State::Initialized) {
            return;
        }
        static_cast<ITickable*>(entry.Object)->Tick();
    }
}

void DiContainer::FixedTick() {
    for (const LifecycleEntry& entry : _fixedTickables) {
        if (_state != State::Initialized) {
            return;
        }
        static_cast<IFixedTickable*>(entry.Object)->FixedTick();
    }
}

void DiContainer::LateTick() {
    for (const LifecycleEntry& entry : _lateTickables) {
        if (_state != State::Initialized) {
            return;
        }
        static_cast<ILateTickable*>(entry.Object)->LateTick();
    }
}

void DiContainer::Dispose() {
    if (_state == State::Disposed) {
        return;
    }
    const bool started = _state != State::Installing;
    // Set before the calls, so a nested Dispose returns at once and a running tick loop stops.
    _state = State::Disposed;
    if (started) {
        // Runs in ascending execution order, like the other lists, and not in reverse. Nothing is
        // deleted here.
        for (const LifecycleEntry& entry : _disposables) {
            static_cast<IDisposable*>(entry.Object)->Dispose();
        }
    }
    // The bus goes last, so objects can still use it in their own Dispose.
    if (_bus != nullptr) {
        _bus->Dispose();
    }
}

}  // namespace Engine
