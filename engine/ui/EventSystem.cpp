/*
 * Turns a screen point into handler calls in three steps: a raycast orders the graphics under the
 * point, a walk up the hierarchy finds an object that listens, and that object's handlers run. A
 * press and its release are joined by _pressedClickTarget, which PointerDown sets and PointerUp
 * consumes, so a release without an earlier press does nothing. Click skips the raycast and starts
 * the walk at a given object. Handlers may change the scene, so the press state is held in Ref and
 * trace paths are read before handlers run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTrace.h"

namespace Engine {

namespace {

template <class Handler>
bool IsListening(Handler* handler) {
    // A handler that is not a Behaviour has no enabled state to ask about, so it counts as
    // listening.
    const auto* behaviour = dynamic_cast<const Behaviour*>(handler);
    return behaviour == nullptr || behaviour->IsActiveAndEnabled();
}

// An object whose handlers are all inactive is passed over and the walk goes on to its parent, so
// a disabled button inside a clickable panel lets the panel take the event.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject& start) {
    for (SceneObject* current = &start; current != nullptr; current = current->Parent()) {
        for (Handler* handler : current->GetComponents<Handler>()) {
            if (IsListening(handler)) {
                return current;
            }
        }
    }
    return nullptr;
}

template <class Handler, class Call>
void RunHandlers(SceneObject& object, Call call) {
    // The handlers are collected as Refs before the first call, because a call may remove or
    // disable the others. Each is checked again just before its turn, and one added meanwhile is
    // not called.
    std::vector<Ref<Component>> handlers;
    for (Handler* handler : object.GetComponents<Handler>()) {
        handlers.emplace_back(dynamic_cast<Component*>(handler));
    }
    for (const Ref<Component>& ref : handlers) {
        auto* handler = dynamic_cast<Handler*>(ref.Get());
        if (handler != nullptr && IsListening(handler)) {
            call(*handler);
        }
    }
}

template <class Handler, class Call>
SceneObject* ExecuteHierarchy(SceneObject& start, Call call) {
    SceneObject* object = FindHandlerObject<Handler>(start);
    if (object != nullptr) {
        RunHandlers<Handler>(*object, call);
    }
    return object;
}

// The rectangle's centre is not its pivot: with pivot (0, 0) and size 100 x 40 the local centre is
// (50, 20), which is then taken to world space. World x and y serve directly as screen pixels. An
// object without a rectangle uses its own position.
glm::vec2 ScreenCentreOf(SceneObject& object) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        const glm::vec2 centre = rect->GetRect().Center();
        const glm::vec3 world = object.GetTransform().TransformPoint({centre.x, centre.y, 0.0f});
        return {world.x, world.y};
    }
    const glm::vec3 world = object.GetTransform().Position();
    return {world.x, world.y};
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : _runtime(runtime) {}

EventSystem& EventSystem::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<EventSystem>(runtime);
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    struct Hit {
        Graphic* Target;
        int SortingOrder;
        std::size_t DrawIndex;
    };
    std::vector<Hit> hits;
    std::size_t drawIndex = 0;
    SceneManager& scenes = _runtime.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        Scene* scene = scenes.GetSceneAt(i);
        if (scene == nullptr) {
            continue;
        }
        for (SceneObject* root : scene->RootObjects()) {
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
                if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas() ||
                    canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) {
                    continue;
                }
                // Placement is updated before the hit tests, since IsHitBy maps the point through
                // the graphics' transforms.
                canvas->UpdatePlacement();
                for (Graphic* graphic : canvas->GetComponentsInChildren<Graphic>()) {
                    // Counts graphics that are not hit too, and runs on across canvases and
                    // scenes, so no two hits share an index and the sort below has no ties.
                    ++drawIndex;
                    if (graphic->IsHitBy(screenPoint)) {
                        hits.push_back(Hit{graphic, canvas->SortingOrder(), drawIndex});
                    }
                }
            }
        }
    }
    // Both keys sort downwards. Order 1 with index 2 comes before order 0 with index 9, and at
    // equal order index 9 comes before index 2.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.SortingOrder != b.SortingOrder) {
            return a.SortingOrder > b.SortingOrder;
        }
        return a.DrawIndex > b.DrawIndex;
    });
    std::vector<Graphic*> result;
    result.reserve(hits.size());
    for (const Hit& hit : hits) {
        result.push_back(hit.Target);
    }
    return result;
}

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) {
    std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

SceneObject* EventSystem::PointerDown(glm::vec2 screenPoint) {
    // Dropping the previous press first means that a press which hits nothing cannot be completed
    // by a later release.
    _pressedClickTarget.Reset();
    _tracedDown.Reset();
    Graphic* hit = Raycast(screenPoint);
    if (hit == nullptr) {
        return nullptr;
    }
    SceneObject& hitObject = hit->GetSceneObject();
    // Remembered even when no pointer-down handler exists: this method then returns null, yet
    // PointerUp can still deliver a click.
    _pressedClickTarget = FindHandlerObject<IPointerClickHandler>(hitObject);
    PointerEventData data{screenPoint, Ref<SceneObject>(hitObject)};
    SceneObject* handler = FindHandlerObject<IPointerDownHandler>(hitObject);
    if (handler == nullptr) {
        return nullptr;
    }
    const std::string path = TracedPath(*handler);
    _tracedDown = handler;
    RunHandlers<IPointerDownHandler>(
        *handler, [&](IPointerDownHandler& downHandler) { downHandler.OnPointerDown(data); });
    TraceTap(path);
    return handler;
}

SceneObject* EventSystem::PointerUp(glm::vec2 screenPoint) {
    SceneObject* pressed = _pressedClickTarget.Get();
    _pressedClickTarget.Reset();
    // A press whose pointer-down was traced is one tap, whatever the release does.
    const bool tracedAlready = _tracedDown.Get() != nullptr;
    _tracedDown.Reset();
    if (pressed == nullptr) {
        return nullptr;
    }
    Graphic* hit = Raycast(screenPoint);
    // Handler objects are compared, not graphics, so pressing a button's label and releasing over
    // its icon is still a click. Sliding off to another handler is not.
    if (hit == nullptr || FindHandlerObject<IPointerClickHandler>(hit->GetSceneObject()) != pressed) {
        return nullptr;
    }
    PointerEventData data{screenPoint, Ref<SceneObject>(hit->GetSceneObject())};
    const std::string path = tracedAlready ? std::string() : TracedPath(*pressed);
    RunHandlers<IPointerClickHandler>(*pressed,
                                      [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    if (!tracedAlready) {
        TraceTap(path);
    }
    return pressed;
}

// Building a path is skipped while no trace exists; TraceTap then finds no trace either and
// ignores the empty string.
std::string EventSystem::TracedPath(const SceneObject& object) const {
    return ScreenTrace::Find(_runtime) != nullptr ? ScreenTrace::PathOf(object) : std::string();
}

void EventSystem::TraceTap(const std::string& path) const {
    if (ScreenTrace* trace = ScreenTrace::Find(_runtime)) {
        trace->Tapped(path);
    }
}

// Both halves must run, so the results are stored first; a direct || of the two calls would skip
// the release after a handled press.
bool EventSystem::Tap(glm::vec2 screenPoint) {
    const bool down = PointerDown(screenPoint) != nullptr;
    const bool click = PointerUp(screenPoint) != nullptr;
    return down || click;
}

// No raycast takes place, so a target covered by other graphics is still tapped.
bool EventSystem::Click(SceneObject& target) {
    if (!target.ActiveInHierarchy() || !CanvasGroup::AllowsRaycasts(target)) {
        return false;
    }
    Ref<SceneObject> targetRef(target);
    const std::string path = TracedPath(target);
    PointerEventData down{ScreenCentreOf(target), targetRef};
    const bool wentDown = ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& handler) {
                              handler.OnPointerDown(down);
                          }) != nullptr;
    bool clicked = false;
    // The pointer-down handlers may have destroyed the target, in which case the click is left
    // out. The tap is still traced, with the path read beforehand.
    if (targetRef) {
        PointerEventData click{down.Position, targetRef};
        clicked = ExecuteHierarchy<IPointerClickHandler>(target, [&](IPointerClickHandler& handler) {
                      handler.OnPointerClick(click);
                  }) != nullptr;
    }
    if (wentDown || clicked) {
        TraceTap(path);
    }
    return wentDown || clicked;
}

}  // namespace Engine
