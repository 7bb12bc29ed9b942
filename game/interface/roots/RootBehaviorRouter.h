/*
 * Holds a reference to a RootBehavior and presents it as an IRootProvider, so code written against
 * the interface needs no special case. The reference comes from the constructor or from designer
 * data through Describe.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "game/interface/roots/IRootProvider.h"
#include "game/interface/roots/RootBehavior.h"

namespace Kelvadon::Core::UI {

// Lets a field that holds an IRootProvider value use a RootBehavior living on another object.
class RootBehaviorRouter : public IRootProvider {
public:
    static constexpr const char* DisplayName = "Root Behavior Router";

    RootBehaviorRouter() = default;
    explicit RootBehaviorRouter(RootBehavior& behavior) : _behavior(behavior) {}

    bool IsActive() const override;
    void Show(std::function<void()> onComplete) override;
    void Hide(std::function<void()> onComplete) override;
    void HideInstantly() override;

    static void Describe(Engine::Schema<RootBehaviorRouter>& schema) {
        schema.Field("_behavior", &RootBehaviorRouter::_behavior);
    }

private:
    RootBehavior& RequireBehavior() const;

    // Default construction leaves this unset until the schema fills it, so a router can exist
    // before it has a target.
    Engine::Ref<RootBehavior> _behavior;
};

}  // namespace Kelvadon::Core::UI
