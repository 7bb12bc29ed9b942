/*
 * Counts frames from the first Start and fires the ready callback once, from a BeginFrame hook
 * that then removes itself.
 */
#include "engine/kits/KitReadiness.h"

#include <stdexcept>
#include <string>

namespace Engine {

KitReadiness::KitReadiness(Runtime& runtime, int delayFrames, std::function<void()> onReady)
    : _runtime(runtime), _delayFrames(delayFrames), _onReady(std::move(onReady)) {
    if (delayFrames < 1) {
        throw std::invalid_argument("a kit reports ready on a later frame: delay of " +
                                    std::to_string(delayFrames) + " frames, expected 1 or more");
    }
}

KitReadiness::~KitReadiness() {
    _runtime.RemoveHook(_hook);
}

void KitReadiness::Start() {
    if (_readyFrame) {
        return;
    }
    // Started in frame 1 with a delay of 1, this gives frame 2. The value stays set after
    // readiness, so a later Start returns early.
    _readyFrame = _runtime.GetTime().FrameCount() + _delayFrames;
    _hook = _runtime.AddHook(FramePhase::BeginFrame, [this] { BeginFrame(); });
}

void KitReadiness::BeginFrame() {
    if (_ready || _runtime.GetTime().FrameCount() < *_readyFrame) {
        return;
    }
    // Set before the callback runs, so code called from it already sees IsReady as true.
    _ready = true;
    _runtime.RemoveHook(_hook);
    _hook = {};
    _onReady();
}

}  // namespace Engine
