/*
 * Carries a popup through its showing, hiding and single result; Close, direct or timed, leads
 * through the root's hide to CloseActions, or straight there when no root is set.
 */
#include "game/interface/popups/Popup.h"

#include "engine/async/Routine.h"
#include "engine/core/Ref.h"
#include "game/interface/roots/CanvasGroupRoot.h"

namespace Kelvadon::Core::Popups {

namespace {

Engine::Routine CloseAfter(Engine::Ref<Popup> popup, float seconds, bool result) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    // The popup may be destroyed during the wait.
    if (Popup* live = popup.Get()) {
        live->Close(result);
    }
}

}  // namespace

Popup::Popup() : _root(Engine::ByKind<UI::RootProvider>::Make<UI::CanvasGroupRoot>()) {}

void Popup::OnStart() {
    if (_root) {
        _root->TryShow();
    }
}

void Popup::Close(bool result) {
    if (!_root) {
        CloseActions(result);
        return;
    }
    _root->TryHide([self = Engine::Ref<Popup>(this), result] {
        if (Popup* live = self.Get()) {
            live->CloseActions(result);
        }
    });
}

void Popup::CloseActions(bool result) {
    if (_isClosed.Value) {
        return;
    }
    // Set before raising, so a listener that calls Close again cannot report a second result.
    _isClosed.Value = true;
    OnClosed.Raise(result);
}

void Popup::CloseAfterRealtime(float seconds, bool result) {
    StartRoutine(CloseAfter(Engine::Ref<Popup>(this), seconds, result));
}

}  // namespace Kelvadon::Core::Popups
