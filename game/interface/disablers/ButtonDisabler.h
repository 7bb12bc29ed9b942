#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/interface/disablers/ElementDisablerBase.h"

namespace Kelvadon::Utils::UI::ElementDisabler {

// Switches a button between its normal and its disabled look: the button of its own object becomes
// non-interactable (or interactable again) and every element disabler found beneath it when it was created
// switches its element. Designers call NormalState and DisableState from events.
class ButtonDisabler : public Engine::Behaviour {
public:
    ButtonDisabler() = default;

    // The button of its own object, looked up on first use and then reused.
    Engine::Button& Button() const;
    void SetIsDisable(bool value);
    bool IsDisable() const { return _isDisable; }
    void NormalState() { SetIsDisable(false); }
    void DisableState() { SetIsDisable(true); }
    // Every element disabler on its own object and below it, inactive ones included, in hierarchy order.
    void FindElements();
    const std::vector<Engine::Ref<ElementDisablerBase>>& Elements() const { return _elements; }

protected:
    void OnCreated() override;

private:
    mutable Engine::Ref<Engine::Button> _button;
    bool _isDisable = false;
    std::vector<Engine::Ref<ElementDisablerBase>> _elements;
};

}  // namespace Kelvadon::Utils::UI::ElementDisabler
