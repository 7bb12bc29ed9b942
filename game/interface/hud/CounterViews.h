#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Kelvadon::Game::UI::Detail {

// What the unit and hostile counters share: the subscription to a registry's count and the checks of their
// references, which name the counter's object.
template <class TRegistry>
class RegistryCounter {
public:
    static void Subscribe(const Engine::Component& view, const char* kind, TRegistry* registry,
                          Engine::Subscription& subscription, Engine::Event<>::Handler handler) {
        if (registry == nullptr) {
            throw Engine::NullReferenceError(std::string(kind) + " on \"" + view.GetSceneObject().Name() +
                                             "\" was never injected");
        }
        subscription = registry->CountChanged.Subscribe(std::move(handler));
    }

    static Engine::Text& Text(const Engine::Component& view, const char* kind,
                              const Engine::Ref<Engine::Text>& text) {
        if (!text) {
            throw Engine::NullReferenceError(std::string(kind) + " on \"" + view.GetSceneObject().Name() +
                                             "\": _counterText is not set");
        }
        return *text;
    }
};

}  // namespace Kelvadon::Game::UI::Detail
