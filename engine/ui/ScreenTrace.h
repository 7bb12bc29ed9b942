#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Engine {

class Scene;
class SceneObject;
class Text;

// Headless runs have no picture; with the trace switched on (robot-game --trace) the runtime's log gets one
// information line for each change a player would see:
//
//   trace: frame 3: scene loaded Popups
//   trace: frame 3: shown Popups/Canvas
//   trace: frame 4: text Loader/Canvas/LoadingScreen(Clone)/Progress: "Loading 25%..."
//   trace: frame 9: tapped Popups/Canvas/EulaPopup(Clone)/Accept
//   trace: frame 21: hidden Popups/Canvas/EulaPopup(Clone)
//   trace: frame 21: scene unloaded Popups
//
// Objects are named by the path of names from their scene. What counts:
// - scenes loaded and unloaded (from the scene manager);
// - interface roots: an object that carries a Canvas or a CanvasGroup is shown while it is active in the
//   hierarchy, its canvas (if any) enabled, and the opacity of the enabled groups on it and above it is above
//   zero; a change either way is a line (a shown object destroyed on its own is "hidden ... (destroyed)" in
//   the frame after its destruction; the objects of an unloading scene go with the scene's line);
// - texts: a Text that is drawn under a canvas at an opacity above zero is a line whenever its string differs
//   from the one last traced for it: when it first appears (found by the scan, after its root), and from
//   then on at once when it is set (so a step that lasts less than a frame is still seen);
// - taps the event system delivers (pointer down and click on an object), naming the object that took them.
// Roots and newly visible texts are gathered once per frame, at the end of the frame before destructions, in
// scene load order and hierarchy order.
class ScreenTrace {
public:
    explicit ScreenTrace(Runtime& runtime);
    ~ScreenTrace();
    ScreenTrace(const ScreenTrace&) = delete;
    ScreenTrace& operator=(const ScreenTrace&) = delete;

    // Switches the trace on for the runtime (again: nothing more).
    static ScreenTrace& Enable(Runtime& runtime);
    // The runtime's trace, or null while it is off.
    static ScreenTrace* Find(Runtime& runtime);

    // The event system reports a tap that reached handlers; `path` names the tapped object (PathOf).
    void Tapped(std::string_view path);
    // A text's string was set; traced at once when the trace has seen the text before, it is visible and the
    // string is new for it.
    void TextChanged(Text& text);
    // Compares what the interface shows with the last scan and traces the differences.
    void Scan();

    // "<scene name>/<names from the root down>".
    static std::string PathOf(const SceneObject& object);

private:
    struct Seen {
        Ref<SceneObject> Object;
        std::string Path;
        const Scene* OwnerScene = nullptr;
        bool Shown = false;
    };
    struct SeenText {
        Ref<Object> Component;
        std::string Text;
    };

    void Line(std::string_view text);
    void Forget(const Scene& scene);
    void ScanObject(SceneObject& object);
    void TraceText(Text& text);

    Runtime& _runtime;
    HookToken _hook;
    Subscription _loaded;
    Subscription _unloading;
    std::unordered_map<const SceneObject*, Seen> _roots;
    std::unordered_map<const void*, SeenText> _texts;
};

}  // namespace Engine
