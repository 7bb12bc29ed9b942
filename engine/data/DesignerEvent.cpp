/*
 * Reads, writes and invokes lists of method calls on components. Reading has two stages: the
 * method and argument are resolved at once through the type registry, while the target id is
 * looked up in a deferred step, when the id table may hold objects it lacked before. An entry that
 * fails keeps its slot with a null method or target, and Invoke passes over such slots.
 */
#include "engine/data/DesignerEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/data/LocalIdTable.h"

namespace Engine {

// Works on a snapshot, so calls added or removed by a called method count from the next Invoke.
// Each target is looked up just before its own call, so one destroyed by an earlier call in the
// same round is skipped.
void DesignerEvent::Invoke() const {
    const std::vector<Call> calls = _calls;  // a call may change the event
    for (const Call& call : calls) {
        if (Component* target = call.Target.Get(); target != nullptr && call.Method != nullptr) {
            call.Method->Invoke(*target, call.Argument);
        }
    }
}

// Keeps a pointer to the method, which must outlive the event. The type serves only to build the
// stored name, such as "RootBehavior.Show"; that the target is of this type is up to the caller.
void DesignerEvent::AddCall(Component& target, const ComponentType& type, const ComponentMethod& method,
                            MethodArgument argument) {
    _calls.push_back(
        Call{Ref<Component>(&target), &method, type.Name + "." + method.Name, std::move(argument)});
}

nlohmann::ordered_json JsonCodec<DesignerEvent>::Write(const DesignerEvent& value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& call : value.Calls()) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["Target"] = nullptr;
        entry["Method"] = call.MethodName;
        // The key is left out for a method without an argument, because Read reports a superfluous
        // one.
        if (call.Method != nullptr && call.Method->ArgumentKind != MethodArgumentKind::None) {
            entry["Argument"] = WriteMethodArgument(call.Argument);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

namespace {

// Finds the component of `type` that a target id names.
Component* ResolveTarget(Object& target, const ComponentType& type) {
    // An id that names a component must name one of the right type; other components on the same
    // object are not searched.
    if (auto* component = dynamic_cast<Component*>(&target)) {
        return type.IsInstance(*component) ? component : nullptr;
    }
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        // With several matching components the first in the object's order is taken.
        for (const auto& component : object->Components()) {
            if (type.IsInstance(*component)) {
                return component.get();
            }
        }
    }
    return nullptr;
}

}  // namespace

void JsonCodec<DesignerEvent>::Read(DesignerEvent& value, const nlohmann::ordered_json& json,
                                    ReadContext& context) {
    if (!json.is_array()) {
        context.Expected("an array of calls {\"Target\": <id>, \"Method\": \"ComponentType.Method\"}", json);
        return;
    }
    // Method names need the type registry and targets need the id table; without either, the event
    // keeps its earlier calls.
    if (context.Types == nullptr || context.LocalIds == nullptr) {
        context.Report("a designer event can only be read from a template or a scene");
        return;
    }
    value._calls.clear();
    // All slots are made up front because the deferred steps below hold references into this
    // vector, which growth would invalidate. The event must stay alive and its list unchanged
    // until those steps have run. Slot i also matches entry i of the JSON, even when entries fail.
    value._calls.resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = context.Index(i);
        const auto& entry = json[i];
        if (!entry.is_object()) {
            context.Expected("a call {\"Target\": <id>, \"Method\": \"ComponentType.Method\"}", entry);
            continue;
        }
        // An unknown key is reported but does not stop the entry from being read.
        for (const auto& item : entry.items()) {
            if (item.key() != "Target" && item.key() != "Method" && item.key() != "Argument") {
                auto keyScope = context.Key(item.key());
                context.Report("unknown key; expected one of \"Target\", \"Method\", \"Argument\"");
            }
        }
        auto method = entry.find("Method");
        const std::string* methodText =
            method != entry.end() && method->is_string() ? &method->get_ref<const std::string&>() : nullptr;
        // Splits at the last dot, so a type name may contain dots itself. In "RootBehavior.Show"
        // the dot is at 12, giving the type from characters 0 to 11 and the method from 13 on.
        // ".Show" and "Show." are rejected because one side would be empty.
        const auto dot = methodText != nullptr ? methodText->rfind('.') : std::string::npos;
        if (methodText == nullptr || dot == std::string::npos || dot == 0 || dot + 1 == methodText->size()) {
            auto methodScope = context.Key("Method");
            context.Expected("\"ComponentType.Method\"",
                             method != entry.end() ? *method : nlohmann::ordered_json());
            continue;
        }
        const std::string typeName = methodText->substr(0, dot);
        const std::string methodName = methodText->substr(dot + 1);
        const ComponentType* type = context.Types->FindComponent(typeName);
        if (type == nullptr) {
            auto methodScope = context.Key("Method");
            context.Report("expected a registered component type before the method name; there is no \"" +
                           typeName + "\"");
            continue;
        }
        const ComponentMethod* found = type->FindMethod(methodName);
        if (found == nullptr) {
            auto methodScope = context.Key("Method");
            context.Report("expected a method of \"" + typeName + "\" (" + type->MethodList() +
                           "); it has no \"" + methodName + "\"");
            continue;
        }
        // The slot is filled only once both type and method are known, so a failed lookup leaves
        // Method null.
        DesignerEvent::Call& call = value._calls[i];
        call.Method = found;
        call.MethodName = *methodText;
        auto argument = entry.find("Argument");
        // Argument problems do not end the entry: the target is still checked, so one read can
        // report both.
        if (found->ArgumentKind == MethodArgumentKind::None) {
            if (argument != entry.end()) {
                auto argumentScope = context.Key("Argument");
                context.Report("\"" + *methodText + "\" takes no argument");
            }
        } else if (argument == entry.end()) {
            context.Report("expected \"Argument\": \"" + *methodText + "\" takes " +
                           DescribeKind(found->ArgumentKind));
        } else {
            auto argumentScope = context.Key("Argument");
            ReadMethodArgument(*found, *argument, call.Argument, context);
        }
        auto target = entry.find("Target");
        if (target == entry.end() || !target->is_string()) {
            auto targetScope = context.Key("Target");
            context.Expected("the id of an object or component in this file",
                             target != entry.end() ? *target : nlohmann::ordered_json());
            continue;
        }
        auto targetScope = context.Key("Target");
        // The id is captured by value and so does not depend on the JSON still existing when the
        // step runs. On failure the issue is reported and Target stays unset.
        context.Defer([&call, type, id = target->get<std::string>()](ReadContext& later) {
            Object* object = later.LocalIds != nullptr ? later.LocalIds->Find(id) : nullptr;
            if (object == nullptr) {
                later.Report("expected the id of an object or component in this file; nothing has the id \"" +
                             id + "\"");
                return;
            }
            Component* component = ResolveTarget(*object, *type);
            if (component == nullptr) {
                later.Report("expected a target with a \"" + type->Name + "\" component; \"" + id +
                             "\" has none");
                return;
            }
            call.Target = component;
        });
    }
}

void JsonCodec<EventMethodName>::Read(EventMethodName& value, const nlohmann::ordered_json& json,
                                      ReadContext& context) {
    if (!json.is_string()) {
        context.Expected("the name of a method", json);
        return;
    }
    const std::string name = json.get<std::string>();
    // Without a type registry any string is accepted unchecked. With one, an unknown name is
    // reported and the previous value is kept.
    if (context.Types != nullptr && !context.Types->HasMethodNamed(name)) {
        context.Report("expected the name of a method that a component type offers; none offers \"" + name +
                       "\"");
        return;
    }
    value.Name = name;
}

}  // namespace Engine
