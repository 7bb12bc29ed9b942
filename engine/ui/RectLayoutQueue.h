#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class RectTransform;
class Runtime;
class SceneObject;

// The rectangles of one runtime that a canvas has to lay out again: added, placed in a new spot of the
// hierarchy, or moved by hand since their last layout. Changes of a rectangle's own values (anchors, pivot,
// size, anchored position) lay it and its subtree out at once and queue nothing. A runtime service:
// RectLayoutQueue::Of(runtime).
class RectLayoutQueue {
public:
    RectLayoutQueue() = default;
    RectLayoutQueue(const RectLayoutQueue&) = delete;
    RectLayoutQueue& operator=(const RectLayoutQueue&) = delete;

    static RectLayoutQueue& Of(Runtime& runtime);

    // Queues a rectangle of a scene (rectangles of detached objects wait until they are placed in one).
    void Queue(RectTransform& rect);
    // Queues every rectangle of the object's subtree.
    void QueueSubtree(SceneObject& object);
    // Lays out the queued rectangles of the object's subtree (the object included); the others stay queued.
    void LayoutUnder(SceneObject& root);

    // A number that changes whenever a rectangle or a canvas may have changed which canvas is its root (a
    // rectangle placed in a new spot of a hierarchy, a canvas added or destroyed), so that canvases and the
    // queue keep what they found until it changes. Shared by every runtime: a change anywhere only costs one
    // more look.
    static std::uint64_t HierarchyGeneration() {
        return s_hierarchyGeneration.load(std::memory_order_relaxed);
    }
    static void HierarchyChanged() { s_hierarchyGeneration.fetch_add(1, std::memory_order_relaxed); }

    std::size_t QueuedCount() const { return _queue.size(); }
    // How many rectangles canvases have laid out so far.
    std::size_t LaidOutCount() const { return _laidOut; }

private:
    struct Entry {
        Ref<RectTransform> Rect;
        // The object of the root canvas the rectangle lies under (null: none), as found in Generation.
        const SceneObject* Root = nullptr;
        std::uint64_t Generation = 0;
    };

    static inline std::atomic<std::uint64_t> s_hierarchyGeneration{1};

    std::vector<Entry> _queue;
    std::size_t _laidOut = 0;
    // The roots the queued rectangles lay under when the queue was last looked through (in _rootsGeneration,
    // with nothing queued since): a canvas that is not one of them has nothing to lay out.
    std::vector<const SceneObject*> _roots;
    std::uint64_t _rootsGeneration = 0;
    bool _rootsKnown = false;
};

}  // namespace Engine
