/*
 * Keeps the component and asset types that content refers to by name, and calls component methods
 * by name. Registration goes through the two Insert overloads and AddMethod, which throw
 * std::logic_error on a duplicate before changing anything. Lookups scan the lists in registration
 * order and give null when nothing matches. Dispatch goes from an object's components to their
 * registered types, then to a method that matches both name and argument kind.
 */
#include "engine/data/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace Engine {

TypeRegistry& TypeRegistry::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<TypeRegistry>(runtime);
}

TypeRegistry::TypeRegistry(Runtime& runtime) : _cloning(&ComponentCloning::Of(runtime)) {}

// The pointer leads into Methods, so adding another method to the same type can invalidate it;
// finish registration before keeping one.
const ComponentMethod* ComponentType::FindMethod(std::string_view name) const {
    for (const ComponentMethod& method : Methods) {
        if (method.Name == name) {
            return &method;
        }
    }
    return nullptr;
}

std::string ComponentType::MethodList() const {
    std::string text;
    for (const ComponentMethod& method : Methods) {
        if (!text.empty()) {
            text += ", ";
        }
        text += '"' + method.Name + '"';
    }
    return text.empty() ? std::string("none") : text;
}

// Both checks run before the push, so a refused type leaves the list as it was. AddComponent sets
// the field copy only after this returns, so a duplicate never replaces the copy of the first
// registration.
ComponentType& TypeRegistry::Insert(ComponentType type) {
    if (FindComponent(type.Name) != nullptr) {
        throw std::logic_error("component type name \"" + type.Name + "\" is registered twice");
    }
    for (const auto& existing : _components) {
        if (existing->Type == type.Type) {
            throw std::logic_error("component type registered as \"" + existing->Name + "\" and again as \"" +
                                   type.Name + "\"");
        }
    }
    // Each entry has its own allocation, so its address survives growth of the vector; the
    // ComponentBuilder returned by AddComponent keeps a pointer to it while further types are
    // registered.
    _components.push_back(std::make_unique<ComponentType>(std::move(type)));
    return *_components.back();
}

void TypeRegistry::Insert(AssetType type) {
    if (FindAsset(type.Name) != nullptr) {
        throw std::logic_error("asset type name \"" + type.Name + "\" is registered twice");
    }
    for (const auto& existing : _assets) {
        if (existing->Type == type.Type) {
            throw std::logic_error("asset type registered as \"" + existing->Name + "\" and again as \"" +
                                   type.Name + "\"");
        }
    }
    _assets.push_back(std::make_unique<AssetType>(std::move(type)));
}

// Walks a dotted field path one key at a time. For "Waves.Count", the dot is at 5: "Waves" is
// entered, then the call repeats with "Count", which has no dot and is reported there. An empty
// field reports at the current position.
void TypeRegistry::ReportAtField(ReadContext& context, const FieldProblem& problem) {
    const std::string& field = problem.Field();
    const std::size_t dot = field.find('.');
    if (field.empty()) {
        context.Report(problem.Message());
        return;
    }
    // Must stay alive through the recursive call, so that the inner key is nested under this one.
    // Without a dot, substr(0, npos) takes the whole field.
    auto scope = context.Key(field.substr(0, dot));
    if (dot == std::string::npos) {
        context.Report(problem.Message());
    } else {
        ReportAtField(context, FieldProblem(field.substr(dot + 1), problem.Message()));
    }
}

void TypeRegistry::AddMethod(ComponentType& type, ComponentMethod method) {
    if (type.FindMethod(method.Name) != nullptr) {
        throw std::logic_error("method \"" + method.Name + "\" of \"" + type.Name + "\" is registered twice");
    }
    type.Methods.push_back(std::move(method));
}

// Checks the kind before Call, because the stored function converts the argument without comparing
// kinds itself.
void ComponentMethod::Invoke(Component& component, const MethodArgument& argument) const {
    if (KindOf(argument) != ArgumentKind) {
        throw std::invalid_argument("method \"" + Name + "\" takes " + DescribeKind(ArgumentKind) + ", not " +
                                    DescribeKind(KindOf(argument)));
    }
    Call(component, argument);
}

// Different component types may use one name with different argument kinds, hence a list; it is
// empty when no type has the method.
std::vector<MethodArgumentKind> TypeRegistry::ArgumentKindsOf(std::string_view name) const {
    std::vector<MethodArgumentKind> kinds;
    for (const auto& type : _components) {
        if (const ComponentMethod* method = type->FindMethod(name)) {
            if (std::find(kinds.begin(), kinds.end(), method->ArgumentKind) == kinds.end()) {
                kinds.push_back(method->ArgumentKind);
            }
        }
    }
    return kinds;
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    for (const auto& type : _components) {
        if (type->Name == name) {
            return type.get();
        }
    }
    return nullptr;
}

const ComponentType* TypeRegistry::FindComponent(const std::type_info& type) const {
    for (const auto& entry : _components) {
        if (entry->Type == std::type_index(type)) {
            return entry.get();
        }
    }
    return nullptr;
}

// typeid gives the dynamic type, so a component of a class derived from a registered one gives
// null unless that class is registered too.
const ComponentType* TypeRegistry::TypeOf(const Component& component) const {
    return FindComponent(typeid(component));
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    for (const auto& type : _assets) {
        if (type->Name == name) {
            return type.get();
        }
    }
    return nullptr;
}

const AssetType* TypeRegistry::FindAsset(const std::type_info& type) const {
    for (const auto& entry : _assets) {
        if (entry->Type == std::type_index(type)) {
            return entry.get();
        }
    }
    return nullptr;
}

const AssetType* TypeRegistry::TypeOf(const Asset& asset) const {
    return FindAsset(typeid(asset));
}

bool TypeRegistry::HasMethodNamed(std::string_view name) const {
    for (const auto& type : _components) {
        if (type->FindMethod(name) != nullptr) {
            return true;
        }
    }
    return false;
}

int TypeRegistry::DispatchToMethods(SceneObject& object, std::string_view name,
                                    const MethodArgument& argument) const {
    // Collect first: a method may add or remove components. An event reaches a few methods of one object,
    // so the list stays on the stack (events fire in the middle of frames) unless an object has more.
    using Call = std::pair<Ref<Component>, const ComponentMethod*>;
    constexpr std::size_t kOnStack = 8;
    std::array<Call, kOnStack> first;
    std::vector<Call> more;
    std::size_t count = 0;
    for (const auto& component : object.Components()) {
        if (const ComponentType* type = TypeOf(*component)) {
            if (const ComponentMethod* method = type->FindMethod(name);
                method != nullptr && method->ArgumentKind == KindOf(argument)) {
                // Held as a Ref because an earlier call may remove this component before its turn
                // comes.
                Call call(Ref<Component>(component.get()), method);
                if (count < kOnStack) {
                    first[count] = std::move(call);
                } else {
                    more.push_back(std::move(call));
                }
                ++count;
            }
        }
    }
    int called = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Continues in the overflow list after the array: with 10 matches, index 9 reads more[1].
        auto& [target, method] = i < kOnStack ? first[i] : more[i - kOnStack];
        // A component that is gone by now is skipped and not counted, so the result can be lower
        // than the number collected.
        if (Component* component = target.Get()) {
            method->Invoke(*component, argument);
            ++called;
        }
    }
    return called;
}

std::string TypeRegistry::DisplayName(const std::type_info& type) const {
    if (const ComponentType* component = FindComponent(type)) {
        return component->Name;
    }
    if (const AssetType* asset = FindAsset(type)) {
        return asset->Name;
    }
    return DemangledName(type);
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // With a null buffer, __cxa_demangle allocates the result with malloc, so it is copied into a
    // string and released with std::free. On failure the raw type name is returned instead.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status != 0 || demangled == nullptr) {
        return type.name();
    }
    std::string name = demangled;
    std::free(demangled);
    return name;
}

}  // namespace Engine
