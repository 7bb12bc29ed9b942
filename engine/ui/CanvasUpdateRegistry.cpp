#include "engine/ui/CanvasUpdateRegistry.h"

#include "engine/ui/Graphic.h"

namespace Engine {

CanvasUpdateRegistry::CanvasUpdateRegistry(Runtime& runtime) : _runtime(runtime) {
    _hook = _runtime.AddHook(
        FramePhase::LateTick, [this] { PerformUpdate(); }, HookOrder);
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() {
    _runtime.RemoveHook(_hook);
}

CanvasUpdateRegistry& CanvasUpdateRegistry::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<CanvasUpdateRegistry>(runtime);
}

void CanvasUpdateRegistry::Queue(Graphic& graphic) {
    _queue.emplace_back(&graphic);
}

void CanvasUpdateRegistry::PerformUpdate() {
    _updating.clear();
    _updating.swap(_queue);
    for (Ref<Graphic>& ref : _updating) {
        if (Graphic* graphic = ref.Get()) {
            graphic->_queued = false;
        }
    }
    for (Ref<Graphic>& ref : _updating) {
        Graphic* graphic = ref.Get();
        if (graphic != nullptr && graphic->IsActiveAndEnabled()) {
            if (graphic->IsVerticesDirty()) {
                ++_rebuilt;
            }
            graphic->Rebuild();
        }
    }
    _updating.clear();
}

}  // namespace Engine
