#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

// A designer event: a list of calls, each a method that a component type registered by name (see
// TypeRegistry::ComponentBuilder::Method), on a component of an object in the same template or scene.
// In JSON:
//
//   "_onPressed": [{"Target": "popup", "Method": "RootBehavior.Show"}, {"Target": "fx", "Method":
//   "PunchScaler.Punch"}]
//
// "Target" is the local id of an object (its first component of the named type is called) or of a component.
// A method of one argument has it stored with the call: {"Target": "hud", "Method": "Hud.SetVisible",
// "Argument": true} (bool, integer, number, string, an asset's identifier, or the local id of a component).
// An unknown type or method name, a target without such a component, or an argument missing, superfluous or
// of the wrong kind, is a data error. Copies made by Instantiate call the copies of their targets and
// arguments.
class DesignerEvent {
public:
    struct Call {
        Ref<Component> Target;
        const ComponentMethod* Method = nullptr;
        std::string MethodName;  // "ComponentType.Method"
        MethodArgument Argument;
    };

    // Calls every method in order; a call whose target has been destroyed is skipped.
    void Invoke() const;

    const std::vector<Call>& Calls() const { return _calls; }
    bool Empty() const { return _calls.empty(); }
    void AddCall(Component& target, const ComponentType& type, const ComponentMethod& method,
                 MethodArgument argument = {});

private:
    friend struct JsonCodec<DesignerEvent>;
    std::vector<Call> _calls;
};

template <>
struct JsonCodec<DesignerEvent> {
    static nlohmann::ordered_json Write(const DesignerEvent& value);
    static void Read(DesignerEvent& value, const nlohmann::ordered_json& json, ReadContext& context);
};

// The name of a method that some component type offers, as named animation events use it; reading a name
// that no registered component type offers is a data error. Dispatch with TypeRegistry::DispatchToMethods.
struct EventMethodName {
    std::string Name;
    friend bool operator==(const EventMethodName&, const EventMethodName&) = default;
};

template <>
struct JsonCodec<EventMethodName> {
    static nlohmann::ordered_json Write(const EventMethodName& value) { return value.Name; }
    static void Read(EventMethodName& value, const nlohmann::ordered_json& json, ReadContext& context);
};

}  // namespace Engine
