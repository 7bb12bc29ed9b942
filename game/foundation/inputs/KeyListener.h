#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/DesignerEvent.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"
#include "engine/input/KeyCodeJson.h"

namespace Kelvadon::Utils::Inputs {

// A key and a designer event to go with it. Data only: nothing reads the key or raises the event.
class KeyListener : public Engine::Behaviour {
public:
    KeyListener() = default;

    static void Describe(Engine::Schema<KeyListener>& schema) {
        schema.Field("_key", &KeyListener::_key).Field("_onPressed", &KeyListener::_onPressed);
    }

private:
    Engine::KeyCode _key = Engine::KeyCode::None;
    Engine::DesignerEvent _onPressed;
};

}  // namespace Kelvadon::Utils::Inputs
