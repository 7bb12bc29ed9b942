#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/DesignerEvent.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"
#include "engine/input/KeyCode.h"

// A key is written by its input-file name ("Space", "Escape", "F1"; "None" for no key).
template <>
struct Engine::JsonCodec<Engine::KeyCode> {
    static nlohmann::ordered_json Write(Engine::KeyCode value) {
        return std::string(Engine::KeyCodeName(value));
    }
    static void Read(Engine::KeyCode& value, const nlohmann::ordered_json& json,
                     Engine::ReadContext& context) {
        if (json.is_string()) {
            const std::string name = json.get<std::string>();
            if (name == "None") {
                value = Engine::KeyCode::None;
                return;
            }
            if (auto key = Engine::KeyCodeFromName(name)) {
                value = *key;
                return;
            }
        }
        context.Expected("a key name such as \"Space\", \"Escape\", \"A\" or \"None\"", json);
    }
};

namespace Kelvadon::Utils::Inputs {

// A key and a designer event to go with it. Data only: nothing reads the key or raises the event.
class KeyListener : public Engine::Behaviour {
public:
    KeyListener() = default;
    KeyListener(const KeyListener&) = default;

    static void Describe(Engine::Schema<KeyListener>& schema) {
        schema.Field("_key", &KeyListener::_key).Field("_onPressed", &KeyListener::_onPressed);
    }

private:
    Engine::KeyCode _key = Engine::KeyCode::None;
    Engine::DesignerEvent _onPressed;
};

}  // namespace Kelvadon::Utils::Inputs
