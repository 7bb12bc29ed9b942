#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentCloning.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldProblem.h"
#include "engine/data/MethodArgument.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"

namespace Engine {

class Runtime;

// A method that designer events and animation events can call on a component, by name, without an argument
// or with one of a kind designer data can hold (MethodArgument.h).
struct ComponentMethod {
    std::string Name;
    MethodArgumentKind ArgumentKind = MethodArgumentKind::None;
    // For an asset or component argument: the type the method takes, and how an object is taken as one.
    const std::type_info* ArgumentType = nullptr;
    bool (*IsArgumentAsset)(const Asset&) = nullptr;
    Component* (*ResolveArgument)(Object&) = nullptr;
    std::function<void(Component&, const MethodArgument&)> Call;

    // Calls the method; the argument must be of its kind (none for a method without one), else
    // std::invalid_argument.
    void Invoke(Component& component, const MethodArgument& argument = {}) const;
};

// A component type that content can name: how to add it to an object and read its fields.
struct ComponentType {
    std::string Name;
    std::type_index Type;
    std::function<Component&(SceneObject&)> Add;
    std::function<void(Component&, const nlohmann::ordered_json&, ReadContext&)> ReadFields;
    std::function<nlohmann::ordered_json(const Component&)> WriteFields;
    std::function<bool(const Component&)> IsInstance;
    std::vector<ComponentMethod> Methods;

    const ComponentMethod* FindMethod(std::string_view name) const;
    std::string MethodList() const;
};

// A designer asset type that content can name.
struct AssetType {
    std::string Name;
    std::type_index Type;
    std::function<std::unique_ptr<Asset>()> Create;
    std::function<void(Asset&, const nlohmann::ordered_json&, ReadContext&)> ReadFields;
    std::function<bool(const Asset&)> IsInstance;
};

// The names under which content refers to component types and designer asset types, with the methods that
// component types offer to designer and animation events. One per runtime (TypeRegistry::Of); filled once
// at start by the engine modules and the game:
//
//   auto& types = Engine::TypeRegistry::Of(runtime);
//   types.AddComponent<PunchScaler>("PunchScaler").Method("Punch", &PunchScaler::Punch);
//   types.AddAsset<SaveSettings>("SaveSettings");
class TypeRegistry {
public:
    static TypeRegistry& Of(Runtime& runtime);

    // A registry whose component types clone through their schemas in `runtime` (ComponentCloning).
    explicit TypeRegistry(Runtime& runtime);
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T>
    class ComponentBuilder {
    public:
        ComponentBuilder& Method(std::string name, void (T::*method)()) {
            ComponentMethod entry;
            entry.Name = std::move(name);
            entry.Call = [method](Component& component, const MethodArgument&) {
                (static_cast<T&>(component).*method)();
            };
            _registry->AddMethod(*_type, std::move(entry));
            return *this;
        }

        // A method of one argument: bool, int, float, std::string, a designer asset (const A*) or a component
        // (C*, Ref<C>); designer data stores the argument with each call.
        template <class C, class A>
        requires std::derived_from<T, C> ComponentBuilder& Method(std::string name, void (C::*method)(A)) {
            using Traits = Detail::MethodArgumentTraits<std::remove_cvref_t<A>>;
            ComponentMethod entry;
            entry.Name = std::move(name);
            entry.ArgumentKind = Traits::Kind;
            if constexpr (Traits::Kind == MethodArgumentKind::Asset) {
                using Wanted = typename Traits::Wanted;
                entry.ArgumentType = &typeid(Wanted);
                entry.IsArgumentAsset = [](const Asset& asset) {
                    return dynamic_cast<const Wanted*>(&asset) != nullptr;
                };
            } else if constexpr (Traits::Kind == MethodArgumentKind::Component) {
                using Wanted = typename Traits::Wanted;
                entry.ArgumentType = &typeid(Wanted);
                entry.ResolveArgument = [](Object& object) -> Component* {
                    if (auto* component = dynamic_cast<Component*>(&object)) {
                        return dynamic_cast<Wanted*>(component);
                    }
                    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
                        return sceneObject->GetComponent<Wanted>();
                    }
                    return nullptr;
                };
            }
            entry.Call = [method](Component& component, const MethodArgument& argument) {
                (static_cast<T&>(component).*method)(Traits::From(argument));
            };
            _registry->AddMethod(*_type, std::move(entry));
            return *this;
        }

    private:
        friend class TypeRegistry;
        ComponentBuilder(TypeRegistry& registry, ComponentType& type) : _registry(&registry), _type(&type) {}
        TypeRegistry* _registry;
        ComponentType* _type;
    };

    // Registers a component type (default-constructible) under a name. Its designer fields are its schema,
    // when it has one: content reads them, and a clone of the component copies them (nothing else). A name or
    // a type registered twice is an error.
    template <class T>
    requires std::derived_from<T, Component> ComponentBuilder<T> AddComponent(std::string name) {
        static_assert(std::is_default_constructible_v<T>,
                      "a component named by content needs a default constructor");
        ComponentType type{
            std::move(name),
            std::type_index(typeid(T)),
            [](SceneObject& object) -> Component& { return object.AddComponent<T>(); },
            [](Component& component, const nlohmann::ordered_json& json, ReadContext& context) {
                ReadFieldsOf<T>(static_cast<T&>(component), json, context);
            },
            [](const Component& component) {
                nlohmann::ordered_json out = nlohmann::ordered_json::object();
                if constexpr (DescribedRecord<T>) {
                    WriteRecordFields(static_cast<const T&>(component), out);
                }
                return out;
            },
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
            {}};
        ComponentType& inserted = Insert(std::move(type));
        if constexpr (DescribedRecord<T>) {
            _cloning->SetFieldCopy(std::type_index(typeid(T)), [](Component& to, const Component& from) {
                CopyRecordFields(static_cast<T&>(to), static_cast<const T&>(from));
            });
        }
        return ComponentBuilder<T>(*this, inserted);
    }

    template <class T>
    requires std::derived_from<T, Asset>
    void AddAsset(std::string name) {
        static_assert(std::is_default_constructible_v<T>,
                      "a designer asset type needs a default constructor");
        Insert(AssetType{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                         [](Asset& asset, const nlohmann::ordered_json& json, ReadContext& context) {
                             ReadFieldsOf<T>(static_cast<T&>(asset), json, context);
                             CheckWhole<T>(static_cast<T&>(asset), context);
                         },
                         [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }});
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(const std::type_info& type) const;
    // The registered type of a component (its exact type), or null.
    const ComponentType* TypeOf(const Component& component) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(const std::type_info& type) const;
    const AssetType* TypeOf(const Asset& asset) const;

    const std::vector<std::unique_ptr<ComponentType>>& ComponentTypes() const { return _components; }
    const std::vector<std::unique_ptr<AssetType>>& AssetTypes() const { return _assets; }

    // Whether any component type has a method of this name (what an animation event may name).
    bool HasMethodNamed(std::string_view name) const;
    // The argument kinds of the methods of this name, each once, in registration order.
    std::vector<MethodArgumentKind> ArgumentKindsOf(std::string_view name) const;
    // Calls every method named `name` that takes an argument of the kind given (none: no argument) on the
    // components of `object`, in component order; gives how many were called. This is how a named
    // animation event reaches the components of the animated object.
    int DispatchToMethods(SceneObject& object, std::string_view name,
                          const MethodArgument& argument = {}) const;

    // A readable name of a type for messages: its registered name, else the demangled C++ name.
    std::string DisplayName(const std::type_info& type) const;

private:
    template <class T>
    static void ReadFieldsOf(T& value, const nlohmann::ordered_json& json, ReadContext& context) {
        if constexpr (DescribedRecord<T>) {
            ReadRecordFields(value, json, context);
        } else if (context.UnknownKeyPolicy() == UnknownKeys::Report) {
            for (const auto& item : json.items()) {
                auto scope = context.Key(item.key());
                context.Report("unknown key; this type has no fields");
            }
        }
    }

    // An asset type with `void Validate() const` (throwing std::invalid_argument) is checked as a whole once
    // its fields and references are read, so content validation reports what the type itself refuses; a
    // FieldProblem is reported at its field's path. An asset whose fields could not all be read is not
    // checked: its values are not what the data holds.
    template <class T>
    static void CheckWhole(T& asset, ReadContext& context) {
        if constexpr (requires(const T& value) { value.Validate(); }) {
            context.Defer([&asset](ReadContext& deferred) {
                if (deferred.HasIssues()) {
                    return;
                }
                try {
                    asset.Validate();
                } catch (const FieldProblem& problem) {
                    ReportAtField(deferred, problem);
                } catch (const std::invalid_argument& error) {
                    deferred.Report(error.what());
                }
            });
        }
    }
    static void ReportAtField(ReadContext& context, const FieldProblem& problem);

    ComponentType& Insert(ComponentType type);
    void Insert(AssetType type);
    void AddMethod(ComponentType& type, ComponentMethod method);

    ComponentCloning* _cloning;
    std::vector<std::unique_ptr<ComponentType>> _components;
    std::vector<std::unique_ptr<AssetType>> _assets;
};

// The demangled C++ name of a type.
std::string DemangledName(const std::type_info& type);

}  // namespace Engine
