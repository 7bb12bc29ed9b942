#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/ReadContext.h"

namespace Engine {

// The kinds of argument a method called by designer events and animation events may take (one at most).
enum class MethodArgumentKind { None, Bool, Int, Float, String, Asset, Component };

// The argument stored with an event; its alternative is its kind (in the order of MethodArgumentKind).
using MethodArgument =
    std::variant<std::monostate, bool, std::int32_t, float, std::string, const Asset*, Ref<Component>>;

inline MethodArgumentKind KindOf(const MethodArgument& argument) {
    return static_cast<MethodArgumentKind>(argument.index());
}

// How designer data writes an argument of the kind, for messages: "true or false", "an integer", ...
std::string DescribeKind(MethodArgumentKind kind);

namespace Detail {

// What a parameter type of a registered method means as an event argument.
template <class A>
struct MethodArgumentTraits {
    static_assert(
        sizeof(A) == 0,
        "an event method takes no argument or one of: bool, int, float, std::string, a designer asset "
        "(const T*) or a component (T*, Engine::Ref<T>)");
};
template <>
struct MethodArgumentTraits<bool> {
    static constexpr MethodArgumentKind Kind = MethodArgumentKind::Bool;
    static bool From(const MethodArgument& argument) { return std::get<bool>(argument); }
};
template <>
struct MethodArgumentTraits<std::int32_t> {
    static constexpr MethodArgumentKind Kind = MethodArgumentKind::Int;
    static std::int32_t From(const MethodArgument& argument) { return std::get<std::int32_t>(argument); }
};
template <>
struct MethodArgumentTraits<float> {
    static constexpr MethodArgumentKind Kind = MethodArgumentKind::Float;
    static float From(const MethodArgument& argument) { return std::get<float>(argument); }
};
template <>
struct MethodArgumentTraits<std::string> {
    static constexpr MethodArgumentKind Kind = MethodArgumentKind::String;
    static const std::string& From(const MethodArgument& argument) { return std::get<std::string>(argument); }
};
template <class P>
requires std::derived_from<std::remove_const_t<P>, Asset>
struct MethodArgumentTraits<P*> {
    static constexpr MethodArgumentKind Kind = MethodArgumentKind::Asset;
    using Wanted = std::remove_const_t<P>;
    static P* From(const MethodArgument& argument) {
        return dynamic_cast<P*>(const_cast<Asset*>(std::get<const Asset*>(argument)));
    }
};
template <class P>
requires std::derived_from<P, Component>
struct MethodArgumentTraits<P*> {
    static constexpr MethodArgumentKind Kind = MethodArgumentKind::Component;
    using Wanted = P;
    static P* From(const MethodArgument& argument) {
        return dynamic_cast<P*>(std::get<Ref<Component>>(argument).Get());
    }
};
template <class P>
requires std::derived_from<P, Component>
struct MethodArgumentTraits<Ref<P>> {
    static constexpr MethodArgumentKind Kind = MethodArgumentKind::Component;
    using Wanted = P;
    static Ref<P> From(const MethodArgument& argument) {
        return Ref<P>(dynamic_cast<P*>(std::get<Ref<Component>>(argument).Get()));
    }
};

}  // namespace Detail

struct ComponentMethod;

// Reads the argument of a call of `method` from designer data into `argument`; problems go to the context. A
// component argument is the local id of an object or component of the same template or scene, resolved once
// the file is built (`argument` must stay where it is until then).
void ReadMethodArgument(const ComponentMethod& method, const nlohmann::ordered_json& json,
                        MethodArgument& argument, ReadContext& context);
// The argument as designer data writes it (a component as null: object identities are not data).
nlohmann::ordered_json WriteMethodArgument(const MethodArgument& argument);

}  // namespace Engine
