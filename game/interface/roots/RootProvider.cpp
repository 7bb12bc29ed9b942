/*
 * Runs the show and hide sequence shared by the root kinds. Show and Hide park the caller's
 * callback in _pending and give the kind's transition a small continuation; when that is called,
 * Complete finds the entry by its lifespan and finishes with OnEnabled or HideInstantly. The
 * instant variants skip the transition and leave parked entries alone.
 */
#include "game/interface/roots/RootProvider.h"

#include <type_traits>
#include <utility>

#include "engine/core/NullReferenceError.h"
#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Core::UI {

// A copy starts without transitions of its own.
RootProvider::RootProvider(const RootProvider& /*other*/) {}

// Keeps this provider's own pending entries, so transitions already under way here can still
// complete.
RootProvider& RootProvider::operator=(const RootProvider& /*other*/) {
    return *this;
}

void RootProvider::Show(std::function<void()> onComplete) {
    ShowOverride(Park(true, std::move(onComplete)));
}

void RootProvider::Hide(std::function<void()> onComplete) {
    HideOverride(Park(false, std::move(onComplete)));
}

std::function<void()> RootProvider::Park(bool show, std::function<void()> onComplete) {
    Pending* entry = nullptr;
    for (const std::unique_ptr<Pending>& candidate : _pending) {
        if (!candidate->Lifespan) {
            entry = candidate.get();
            break;
        }
    }
    if (entry == nullptr) {
        entry = _pending.emplace_back(std::make_unique<Pending>()).get();
    }
    entry->Lifespan.emplace();
    entry->OnComplete = std::move(onComplete);
    entry->Show = show;
    auto continuation = [self = this, pending = entry->Lifespan->Ref()] {
        // Checked before self is touched: the lifespan ends with the provider, so a dead one may
        // mean a dangling self. It also makes a second call of the same continuation do nothing.
        if (pending.IsAlive()) {
            self->Complete(pending);
        }
    };
    static_assert(
        sizeof(continuation) <= 2 * sizeof(void*) && std::is_trivially_copyable_v<decltype(continuation)>,
        "the continuation must fit std::function's own storage");
    return continuation;
}

void RootProvider::Complete(Engine::LifespanRef pending) {
    for (const std::unique_ptr<Pending>& entry : _pending) {
        if (entry->Lifespan && entry->Lifespan->Ref() == pending) {
            // The entry is emptied and freed before the callback runs, because the callback may
            // show or hide again and so reuse this entry or grow _pending under the loop; hence
            // also the immediate return.
            std::function<void()> onComplete = std::move(entry->OnComplete);
            entry->OnComplete = nullptr;
            entry->Lifespan.reset();
            if (entry->Show) {
                OnEnabled(std::move(onComplete));
            } else {
                HideInstantly(std::move(onComplete));
            }
            return;
        }
    }
}

void RootProvider::HideInstantly() {
    HideInstantly(nullptr);
}

void RootProvider::HideInstantly(std::function<void()> onComplete) {
    // Deactivated first, so a callback run from OnDisabled finds the root already inactive.
    RequireRoot().SetActive(false);
    OnDisabled(std::move(onComplete));
}

void RootProvider::ShowInstantly() {
    RequireRoot().SetActive(true);
    OnEnabled(nullptr);
}

void RootProvider::TryShow() {
    TryShow(nullptr);
}

void RootProvider::TryShow(std::function<void()> onComplete) {
    if (!IsActive()) {
        Show(std::move(onComplete));
    }
}

void RootProvider::TryHide() {
    TryHide(nullptr);
}

void RootProvider::TryHide(std::function<void()> onComplete) {
    if (IsActive()) {
        Hide(std::move(onComplete));
    }
}

void RootProvider::Reset(Engine::SceneObject& /*parent*/) {}

bool RootProvider::IsValid() const {
    return true;
}

void RootProvider::OnEnabled(std::function<void()> onComplete) {
    if (onComplete) {
        onComplete();
    }
}

void RootProvider::OnDisabled(std::function<void()> onComplete) {
    if (onComplete) {
        onComplete();
    }
}

Engine::SceneObject& RootProvider::RequireRoot() const {
    Engine::SceneObject* root = Root();
    if (root == nullptr) {
        throw Engine::NullReferenceError(Engine::DemangledName(typeid(*this)) +
                                         ": the root is missing (a required reference is empty)");
    }
    return *root;
}

}  // namespace Kelvadon::Core::UI
