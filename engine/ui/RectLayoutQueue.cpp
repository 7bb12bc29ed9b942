#include "engine/ui/RectLayoutQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectLayoutQueue& RectLayoutQueue::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<RectLayoutQueue>();
}

void RectLayoutQueue::Queue(RectTransform& rect) {
    if (rect._layoutQueued || rect.GetSceneObject().GetScene() == nullptr) {
        return;
    }
    rect._layoutQueued = true;
    _rootsKnown = false;
    _queue.push_back(Entry{Ref<RectTransform>(&rect), nullptr, 0});
}

void RectLayoutQueue::QueueSubtree(SceneObject& object) {
    object.Walk([this](SceneObject& current) {
        if (RectTransform* rect = current.GetComponent<RectTransform>()) {
            Queue(*rect);
        }
    });
}

void RectLayoutQueue::LayoutUnder(SceneObject& root) {
    // A rectangle's layout reads only its parent's rectangle and its own transform, so the order of the
    // queue does not matter.
    const std::uint64_t generation = HierarchyGeneration();
    if (_rootsKnown && _rootsGeneration == generation &&
        std::find(_roots.begin(), _roots.end(), &root) == _roots.end()) {
        return;
    }
    _roots.clear();
    _rootsGeneration = generation;
    // Queuing during the pass (a layout that queues) clears the mark again.
    _rootsKnown = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        Entry& entry = _queue[i];
        RectTransform* rect = entry.Rect.Get();
        if (rect == nullptr) {
            continue;
        }
        if (entry.Generation != generation) {
            entry.Root = Canvas::RootCanvasObjectOf(rect->GetSceneObject());
            entry.Generation = generation;
        }
        if (entry.Root == &root) {
            rect->_layoutQueued = false;
            rect->Layout();
            ++_laidOut;
            continue;
        }
        if (std::find(_roots.begin(), _roots.end(), entry.Root) == _roots.end()) {
            _roots.push_back(entry.Root);
        }
        if (kept != i) {
            _queue[kept] = std::move(_queue[i]);
        }
        ++kept;
    }
    _queue.resize(kept);
}

}  // namespace Engine
