#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Engine {

class Graphic;

// The canvas update of one runtime: at the end of every frame's late phase it rebuilds the graphics whose
// mesh or material was marked dirty, in the order they were marked. A runtime service:
// CanvasUpdateRegistry::Of(runtime).
class CanvasUpdateRegistry {
public:
    // Order of the LateTick hook: after the late hooks of other modules (late tweens, camera follow).
    static constexpr int HookOrder = 1000;

    explicit CanvasUpdateRegistry(Runtime& runtime);
    ~CanvasUpdateRegistry();
    CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
    CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

    static CanvasUpdateRegistry& Of(Runtime& runtime);

    void Queue(Graphic& graphic);
    // Rebuilds every queued graphic that is still active and enabled. Graphics marked dirty while this runs
    // are rebuilt in the next update.
    void PerformUpdate();
    std::size_t QueuedCount() const { return _queue.size(); }
    // How many meshes the canvas update has built so far.
    std::size_t RebuiltCount() const { return _rebuilt; }

private:
    Runtime& _runtime;
    HookToken _hook;
    std::vector<Ref<Graphic>> _queue;
    std::vector<Ref<Graphic>> _updating;
    std::size_t _rebuilt = 0;
};

}  // namespace Engine
