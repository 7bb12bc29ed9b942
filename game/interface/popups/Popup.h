#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/ByKind.h"
#include "engine/data/Schema.h"
#include "game/interface/roots/RootProvider.h"
#include "game/interface/roots/Unshared.h"

namespace Kelvadon::Core::Popups {

// Base of every popup. It shows itself through its root provider when it starts, hides through it on
// Close, and then reports its result once through OnClosed. A new popup fades a canvas group (0 to 1 in
// 0.2 s); with no provider it opens without a transition and closes at once.
class Popup : public Engine::Behaviour {
public:
    // Runs once with the result when the popup has closed; the service and the requester attach to it.
    Engine::Event<std::optional<bool>> OnClosed;

    // Hides the popup (only while its root counts as shown; otherwise nothing happens), then reports
    // `result`. Results after the first are dropped.
    void Close(bool result);
    // For controls: Close(true).
    void Close() { Close(true); }

    bool IsClosed() const { return _isClosed.Value; }
    UI::RootProvider* Root() const { return _root.Get(); }

    static void Describe(Engine::Schema<Popup>& schema) { schema.Field("_root", &Popup::_root); }

protected:
    Popup();
    Popup(const Popup& other) = default;

    // When the popup is created (instantiated), before it starts.
    virtual void OnAwake() {}
    // When the popup starts: shows its root. A popup that overrides it calls Popup::OnStart() first.
    void OnStart() override;

    // Starts a routine of this popup that waits `seconds` of real time (unaffected by the time scale) and
    // then calls Close(result). Each call starts one more.
    void CloseAfterRealtime(float seconds, bool result);

private:
    void OnCreated() final { OnAwake(); }
    void CloseActions(bool result);

    Engine::ByKind<UI::RootProvider> _root;
    UI::Unshared<bool> _isClosed;
};

}  // namespace Kelvadon::Core::Popups
