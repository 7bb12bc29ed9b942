#pragma once

#include <functional>

#include "engine/data/KindSchema.h"

namespace Kelvadon::Core::UI {

// Shows and hides one piece of the interface (its root) with a transition, and tells when a transition has
// finished. Callbacks may be empty.
class IRootProvider {
public:
    virtual ~IRootProvider() = default;

    // Whether the root counts as shown.
    virtual bool IsActive() const = 0;
    // Shows the root; onComplete runs when the show has finished.
    virtual void Show(std::function<void()> onComplete) = 0;
    // Hides the root; onComplete runs when the hide has finished and the root is deactivated.
    virtual void Hide(std::function<void()> onComplete) = 0;
    // Deactivates the root at once.
    virtual void HideInstantly() = 0;
};

// The kinds a designer picks for a field holding an IRootProvider value: "Canvas Group", "Animator",
// "Transform" and "Root Behavior Router".
void Describe(Engine::KindSchema<IRootProvider>& kinds);

}  // namespace Kelvadon::Core::UI
