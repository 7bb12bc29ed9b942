#pragma once

#include <bitset>

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/IJoystickInput.h"

namespace Engine {

// The input of one runtime: pointer, keys and the on-screen joystick's direction. A runtime service: reach it
// with InputState::Of(runtime). It is the joystick input of the runtime's interface layer from its creation
// on (EventSystem::SetJoystickInput), so on-screen joysticks read the direction set here.
class InputState final : public IJoystickInput {
public:
    // Order of the hook that clears last frame's key transitions: before every other BeginFrame hook of
    // the input sources.
    static constexpr int FrameStartHookOrder = -2000;

    explicit InputState(Runtime& runtime);
    ~InputState() override;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // The runtime's input state, created on first use.
    static InputState& Of(Runtime& runtime);

    // The pointer in screen pixels, origin at the bottom-left corner of the screen.
    glm::vec2 PointerPosition() const { return _pointer; }
    void SetPointerPosition(glm::vec2 pixels) { _pointer = pixels; }

    // Whether the key is held down.
    bool GetKey(KeyCode key) const;
    // Whether the key went down in this frame.
    bool GetKeyDown(KeyCode key) const;
    // Whether the key came up in this frame.
    bool GetKeyUp(KeyCode key) const;
    // Holds or releases a key until told otherwise.
    void SetKeyHeld(KeyCode key, bool held);
    // Holds a key for this frame only: down now, up at the start of the next frame.
    void PressKey(KeyCode key);

    // The on-screen joystick's direction, of length at most 1.
    glm::vec2 JoystickDirection() const override { return _joystick; }
    // Sets the direction; a longer vector is shortened to length 1.
    void SetJoystickDirection(glm::vec2 direction);

private:
    void BeginFrame();
    static std::size_t Slot(KeyCode key);

    Runtime& _runtime;
    HookToken _hook;
    glm::vec2 _pointer{0.0f, 0.0f};
    glm::vec2 _joystick{0.0f, 0.0f};
    std::bitset<KeyCodeCount> _held;
    std::bitset<KeyCodeCount> _down;
    std::bitset<KeyCodeCount> _up;
    std::bitset<KeyCodeCount> _releaseAtNextFrame;
};

}  // namespace Engine
