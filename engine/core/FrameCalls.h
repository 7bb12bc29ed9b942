#pragma once

#include <cstdint>
#include <type_traits>

namespace Engine {

class Behaviour;

// The per-frame calls of a behaviour, as bits: a frame walks, for each of them, only the behaviours whose
// type overrides it (Behaviour's own versions do nothing).
enum class FrameCall : std::uint8_t {
    FixedUpdate = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
};

constexpr std::uint8_t kAllFrameCalls = 0x7;
constexpr int kFrameCallCount = 3;

constexpr std::uint8_t FrameCallBit(FrameCall call) {
    return static_cast<std::uint8_t>(call);
}

namespace Detail {

// Which per-frame calls the behaviour type T overrides, read from its declarations when it is compiled. A
// call is left out only when looking it up from T finds Behaviour's own declaration; any other answer (a
// declaration of T or of a class between, public, protected or private, or an ambiguous lookup) counts as an
// override. Behaviour befriends this template, so its protected declarations are visible here.
template <class T>
struct FrameCallsOf {
    static constexpr bool FixedUpdate = !requires {
        requires std::is_same_v<decltype(&T::OnFixedUpdate), void (Behaviour::*)()>;
    };
    static constexpr bool Update = !requires {
        requires std::is_same_v<decltype(&T::OnUpdate), void (Behaviour::*)()>;
    };
    static constexpr bool LateUpdate = !requires {
        requires std::is_same_v<decltype(&T::OnLateUpdate), void (Behaviour::*)()>;
    };

    static constexpr std::uint8_t Value =
        static_cast<std::uint8_t>((FixedUpdate ? FrameCallBit(FrameCall::FixedUpdate) : 0u) |
                                  (Update ? FrameCallBit(FrameCall::Update) : 0u) |
                                  (LateUpdate ? FrameCallBit(FrameCall::LateUpdate) : 0u));

    // Records the calls on a behaviour of exactly type T (made by AddComponent or for a clone).
    static void Assign(T& behaviour) { behaviour._frameCalls = Value; }
};

}  // namespace Detail

}  // namespace Engine
