/*
 * Reads and writes the one argument passed to a component method, with the method's declared
 * ArgumentKind deciding which JSON is accepted. Plain values go through JsonCodec and assets are
 * resolved at once. Component references wait for a deferred step, because the id may belong to
 * something built later. Writing needs no method, since the alternative held by the argument
 * decides the form.
 */
#include "engine/data/MethodArgument.h"

#include "engine/core/SceneObject.h"
#include "engine/data/FieldCodecs.h"
#include "engine/data/LocalIdTable.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

std::string DescribeKind(MethodArgumentKind kind) {
    switch (kind) {
        case MethodArgumentKind::None:
            return "no argument";
        case MethodArgumentKind::Bool:
            return "true or false";
        case MethodArgumentKind::Int:
            return "a 32-bit integer";
        case MethodArgumentKind::Float:
            return "a number";
        case MethodArgumentKind::String:
            return "a string";
        case MethodArgumentKind::Asset:
            return "the identifier of an asset, or null";
        case MethodArgumentKind::Component:
            return "the id of an object or component in this file, or null";
    }
    // Reached only if the kind holds none of the listed values. With no default case, a compiler
    // can warn when a new kind is not handled.
    return "an argument";
}

namespace {

// Reads into a local, so a failed read leaves the argument as it was, including the type it holds.
// V must be one of the argument's own alternatives, since the assignment selects the alternative
// by type.
template <class V>
void ReadPlain(const nlohmann::ordered_json& json, MethodArgument& argument, ReadContext& context) {
    V value{};
    const std::size_t before = context.Issues().size();
    JsonCodec<V>::Read(value, json, context);
    if (context.Issues().size() == before) {
        argument = std::move(value);
    }
}

}  // namespace

void ReadMethodArgument(const ComponentMethod& method, const nlohmann::ordered_json& json,
                        MethodArgument& argument, ReadContext& context) {
    switch (method.ArgumentKind) {
        case MethodArgumentKind::None:
            // Any JSON value is reported here, even null.
            context.Report("the method \"" + method.Name + "\" takes no argument");
            return;
        case MethodArgumentKind::Bool:
            ReadPlain<bool>(json, argument, context);
            return;
        case MethodArgumentKind::Int:
            ReadPlain<std::int32_t>(json, argument, context);
            return;
        case MethodArgumentKind::Float:
            ReadPlain<float>(json, argument, context);
            return;
        case MethodArgumentKind::String:
            ReadPlain<std::string>(json, argument, context);
            return;
        case MethodArgumentKind::Asset: {
            // Set first, so the argument holds a null asset, not its earlier value, when the JSON
            // is null or refused.
            argument = static_cast<const Asset*>(nullptr);
            if (json.is_null()) {
                return;
            }
            if (!json.is_string() || json.get_ref<const std::string&>().empty()) {
                context.Expected(
                    "the identifier of " + DisplayTypeName(context, *method.ArgumentType) + " asset, or null",
                    json);
                return;
            }
            argument = static_cast<const Asset*>(ResolveAssetField(
                context, json.get<std::string>(), *method.ArgumentType, method.IsArgumentAsset));
            return;
        }
        case MethodArgumentKind::Component: {
            // As with assets, an empty reference replaces the earlier value before anything can
            // fail.
            argument = Ref<Component>();
            if (json.is_null()) {
                return;
            }
            if (!json.is_string()) {
                context.Expected(DescribeKind(method.ArgumentKind), json);
                return;
            }
            // Without an id table no id could be found, so this is reported at once instead of
            // being deferred.
            if (context.LocalIds == nullptr) {
                context.Report("a component argument can only be read from a template or a scene");
                return;
            }
            MethodArgument* stored = &argument;
            // Runs when the context runs its deferred steps. It holds the argument's address and a
            // reference to the method, so both must stay alive and in place until then; the list
            // codec sizes its list before reading for this reason. The id is captured by copy and
            // does not depend on the JSON.
            context.Defer([stored, &method, id = json.get<std::string>()](ReadContext& later) {
                Object* target = later.LocalIds != nullptr ? later.LocalIds->Find(id) : nullptr;
                if (target == nullptr) {
                    later.Report(
                        "expected the id of an object or component in this file; nothing has the id \"" + id +
                        "\"");
                    return;
                }
                // The id may name an object or a component, so the method turns the target into
                // the component it expects, or null if there is none.
                Component* resolved = method.ResolveArgument(*target);
                if (resolved == nullptr) {
                    later.Report("expected " + DisplayTypeName(later, *method.ArgumentType) + "; \"" + id +
                                 "\" has none");
                    return;
                }
                *stored = Ref<Component>(resolved);
            });
            return;
        }
    }
}

nlohmann::ordered_json WriteMethodArgument(const MethodArgument& argument) {
    return std::visit(
        [](const auto& value) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(value)>;
            // Component references are written as null, just like an absent argument.
            if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, Ref<Component>>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, const Asset*>) {
                // The two results, an id or null, match the forms that reading accepts for an
                // asset.
                return value != nullptr ? nlohmann::ordered_json(value->Id())
                                        : nlohmann::ordered_json(nullptr);
            } else if constexpr (std::is_same_v<V, float>) {
                // Widening the float directly would write 0.1f as 0.10000000149011612; this writes
                // 0.1.
                return FloatToJson(value);
            } else {
                return value;
            }
        },
        argument);
}

}  // namespace Engine
