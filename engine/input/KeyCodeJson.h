/*
 * Lets a key be stored in JSON as its name, using the KeyCode table for both directions.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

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
            // Handled apart because KeyCodeFromName returns nothing for "None", which is a valid
            // stored value here.
            if (name == "None") {
                value = Engine::KeyCode::None;
                return;
            }
            if (auto key = Engine::KeyCodeFromName(name)) {
                value = *key;
                return;
            }
        }
        // Reached for a non-string as well as for an unknown name; value is left as it was.
        context.Expected("a key name such as \"Space\", \"Escape\", \"A\" or \"None\"", json);
    }
};
