/*
 * Turns key and joystick calls into state to poll: the keys held, plus the key transitions of the
 * current frame. SetKeyHeld records a transition when the held state changes; BeginFrame wipes the
 * transitions and then carries out the releases that PressKey scheduled.
 */
#include "engine/input/InputState.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/ui/EventSystem.h"

namespace Engine {

InputState::InputState(Runtime& runtime) : _runtime(runtime) {
    _hook = _runtime.AddHook(
        FramePhase::BeginFrame, [this] { BeginFrame(); }, FrameStartHookOrder);
    // Made here, the event system sits in an earlier service slot and so outlives this state.
    EventSystem::Of(_runtime).SetJoystickInput(this);
}

InputState::~InputState() {
    _runtime.RemoveHook(_hook);
    // An input that has since replaced this one is left in place.
    if (EventSystem* events = _runtime.Services().Find<EventSystem>();
        events != nullptr && events->JoystickInput() == this) {
        events->SetJoystickInput(nullptr);
    }
}

InputState& InputState::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<InputState>(runtime);
}

std::size_t InputState::Slot(KeyCode key) {
    const auto slot = static_cast<std::size_t>(key);
    if (key == KeyCode::None || slot >= static_cast<std::size_t>(KeyCodeCount)) {
        throw std::invalid_argument("not a key: " + std::to_string(static_cast<int>(key)));
    }
    return slot;
}

bool InputState::GetKey(KeyCode key) const {
    return _held.test(Slot(key));
}

bool InputState::GetKeyDown(KeyCode key) const {
    return _down.test(Slot(key));
}

bool InputState::GetKeyUp(KeyCode key) const {
    return _up.test(Slot(key));
}

void InputState::SetKeyHeld(KeyCode key, bool held) {
    const std::size_t slot = Slot(key);
    // An explicit call cancels a pending release even when the held state does not change:
    // PressKey followed by SetKeyHeld(key, true) keeps the key down past the next frame.
    _releaseAtNextFrame.reset(slot);
    if (_held.test(slot) == held) {
        return;
    }
    _held.set(slot, held);
    (held ? _down : _up).set(slot);
}

void InputState::PressKey(KeyCode key) {
    SetKeyHeld(key, true);
    // Must follow SetKeyHeld, which clears this mark.
    _releaseAtNextFrame.set(Slot(key));
}

void InputState::SetJoystickDirection(glm::vec2 direction) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) {
        throw std::invalid_argument("joystick direction must be finite");
    }
    const float length = glm::length(direction);
    if (!std::isfinite(length)) {
        // The squares of a direction near the largest floats overflow; its length is taken in double.
        const double wide = std::hypot(static_cast<double>(direction.x), static_cast<double>(direction.y));
        _joystick = glm::vec2(static_cast<float>(direction.x / wide), static_cast<float>(direction.y / wide));
        return;
    }
    // (3, 4) has length 5 and becomes (0.6, 0.8). A vector of length 1 or less, zero included, is
    // kept as it is, so zero is never a divisor.
    _joystick = length > 1.0f ? direction / length : direction;
}

void InputState::BeginFrame() {
    // The wipe comes first, since the releases below set _up for the new frame. A key given to
    // PressKey during frame 10 reads as up in frame 11 and as neither in frame 12.
    _down.reset();
    _up.reset();
    const std::bitset<KeyCodeCount> releasing = _releaseAtNextFrame;
    _releaseAtNextFrame.reset();
    for (std::size_t slot = 0; slot < releasing.size(); ++slot) {
        if (releasing.test(slot)) {
            SetKeyHeld(static_cast<KeyCode>(slot), false);
        }
    }
}

}  // namespace Engine
