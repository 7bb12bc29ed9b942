#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Lifespan.h"
#include "engine/core/SceneObject.h"
#include "engine/data/KindSchema.h"
#include "game/interface/roots/IRootProvider.h"

namespace Kelvadon::Core::UI {

// Base of the root kinds: the show and hide sequence is written once here, the kinds give the transitions.
//
// Show: ShowOverride, then OnEnabled(onComplete). Hide: HideOverride, then HideInstantly(onComplete), which
// deactivates the root and then runs OnDisabled(onComplete). Transitions are not tracked: each call starts
// its own and each completion runs its own continuation. A continuation that arrives after the provider
// itself is gone (its holder destroyed or given another provider) runs nothing.
//
// The continuation a kind gets is two words (the provider and the lifespan of one pending completion, which
// ends with the provider), so it stays within std::function's own storage; the caller's onComplete waits in
// the provider. Showing and hiding allocate nothing once warm.
class RootProvider : public IRootProvider {
public:
    RootProvider() = default;
    RootProvider(const RootProvider& other);
    RootProvider& operator=(const RootProvider& other);
    ~RootProvider() override = default;

    bool IsActive() const override = 0;
    // The scene object that is activated and deactivated; null when the kind's reference is missing.
    virtual Engine::SceneObject* Root() const = 0;

    void Show(std::function<void()> onComplete) final;
    void Hide(std::function<void()> onComplete) final;
    void HideInstantly() final;

    // Fills missing references from `parent` (its object or descendants); by default nothing.
    virtual void Reset(Engine::SceneObject& parent);
    // Whether the provider's references are present; by default true.
    virtual bool IsValid() const;

    // Show / Hide only when the root does not count as shown / counts as shown; otherwise nothing happens and
    // onComplete never runs.
    void TryShow();
    void TryShow(std::function<void()> onComplete);
    void TryHide();
    void TryHide(std::function<void()> onComplete);
    // Deactivates the root, then OnDisabled(onComplete).
    void HideInstantly(std::function<void()> onComplete);
    // Activates the root, then OnEnabled(nothing).
    void ShowInstantly();

protected:
    // The kind's show transition; runs onComplete when done.
    virtual void ShowOverride(std::function<void()> onComplete) = 0;
    // The kind's hide transition; runs onComplete when done; does not deactivate the root.
    virtual void HideOverride(std::function<void()> onComplete) = 0;
    // Run when a show has finished; by default runs onComplete.
    virtual void OnEnabled(std::function<void()> onComplete);
    // Run when the root has been deactivated; by default runs onComplete.
    virtual void OnDisabled(std::function<void()> onComplete);

    // The root, or a NullReferenceError naming what is missing.
    Engine::SceneObject& RequireRoot() const;

private:
    // A show or hide under way: the caller's onComplete, until the kind's transition completes. Its
    // lifespan ends when the completion runs and when the provider goes; the kind's continuation holds a
    // view of it. A transition the kind drops (killed, replaced) leaves its entry here until the provider
    // goes.
    struct Pending {
        std::optional<Engine::Lifespan> Lifespan;
        std::function<void()> OnComplete;
        bool Show = false;
    };

    std::function<void()> Park(bool show, std::function<void()> onComplete);
    void Complete(Engine::LifespanRef pending);

    // Kept by address (the continuations name them by their lifespans); entries are reused.
    std::vector<std::unique_ptr<Pending>> _pending;
};

// The kinds a designer picks for a field holding a RootProvider: "Canvas Group", "Animator", "Transform".
void Describe(Engine::KindSchema<RootProvider>& kinds);

}  // namespace Kelvadon::Core::UI
