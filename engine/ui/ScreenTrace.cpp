/*
 * Remembers what the interface last showed and logs the differences. At the end of a frame Scan
 * first drops entries of destroyed objects, then walks the scenes and compares roots and texts
 * with their entries. TextChanged takes a shorter way for texts that already have an entry, and
 * scene events write their lines directly. Both maps are keyed by address, so the reference in an
 * entry decides whether it still means the same object.
 */
#include "engine/ui/ScreenTrace.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// After every other end-of-frame hook, right before destructions.
constexpr int kHookOrder = 1 << 20;

bool IsShown(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    // Only a canvas on the object itself is checked; a group below a disabled canvas is judged by
    // its activity and opacity.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->Enabled()) {
        return false;
    }
    return CanvasGroup::InheritedAlpha(object) > 0.0f;
}

}  // namespace

ScreenTrace::ScreenTrace(Runtime& runtime) : _runtime(runtime) {
    _hook = _runtime.AddHook(
        FramePhase::EndOfFrame, [this] { Scan(); }, kHookOrder);
    SceneManager& scenes = _runtime.Scenes();
    _loaded = scenes.SceneLoaded.Subscribe([this](Scene& scene) { Line("scene loaded " + scene.Name()); });
    _unloading = scenes.SceneUnloading.Subscribe([this](Scene& scene) {
        // Forgetting first keeps the next scan from reporting the scene's roots as destroyed one
        // by one.
        Forget(scene);
        Line("scene unloaded " + scene.Name());
    });
}

ScreenTrace::~ScreenTrace() {
    // The hook and both subscriptions hold callbacks that use this object, so they must end with
    // it.
    _runtime.RemoveHook(_hook);
    _loaded.Reset();
    _unloading.Reset();
}

ScreenTrace& ScreenTrace::Enable(Runtime& runtime) {
    return runtime.Services().GetOrCreate<ScreenTrace>(runtime);
}

ScreenTrace* ScreenTrace::Find(Runtime& runtime) {
    return runtime.Services().Find<ScreenTrace>();
}

void ScreenTrace::Tapped(std::string_view path) {
    Line("tapped " + std::string(path));
}

std::string ScreenTrace::PathOf(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* current = &object; current != nullptr; current = current->Parent()) {
        chain.push_back(current);
    }
    std::string path = object.GetScene() != nullptr ? object.GetScene()->Name() : std::string("(no scene)");
    // The chain was gathered from the object upwards and is written in reverse: C under B under A
    // in scene S gives "S/A/B/C".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->Name();
    }
    return path;
}

void ScreenTrace::Line(std::string_view text) {
    _runtime.GetLog().Info("trace: frame " + std::to_string(_runtime.GetTime().FrameCount()) + ": " +
                           std::string(text));
}

void ScreenTrace::Forget(const Scene& scene) {
    std::erase_if(_roots, [&scene](const auto& entry) { return entry.second.OwnerScene == &scene; });
    std::erase_if(_texts, [&scene](const auto& entry) {
        const Object* component = entry.second.Component.Get();
        const auto* text = dynamic_cast<const Text*>(component);
        // Entries whose text is already gone are dropped too; the null test must come before the
        // scene is asked for.
        return text == nullptr || text->GetSceneObject().GetScene() == &scene;
    });
}

void ScreenTrace::Scan() {
    // Interface objects destroyed on their own since the last scan.
    for (auto it = _roots.begin(); it != _roots.end();) {
        // Dead entries must go before the walk, or a new object at the same address would inherit
        // the old Shown state. The line uses the stored path because the object can no longer be
        // asked for it.
        if (it->second.Object.Get() == nullptr) {
            if (it->second.Shown) {
                Line("hidden " + it->second.Path + " (destroyed)");
            }
            it = _roots.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_texts, [](const auto& entry) { return entry.second.Component.Get() == nullptr; });

    SceneManager& scenes = _runtime.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        if (Scene* scene = scenes.GetSceneAt(i)) {
            for (SceneObject* root : scene->RootObjects()) {
                root->Walk([this](SceneObject& object) { ScanObject(object); });
            }
        }
    }
}

void ScreenTrace::ScanObject(SceneObject& object) {
    if (object.GetComponent<Canvas>() != nullptr || object.GetComponent<CanvasGroup>() != nullptr) {
        const bool shown = IsShown(object);
        // A new entry starts as not shown, so an object first met hidden gives no line and one
        // first met visible gives "shown".
        auto [it, added] = _roots.try_emplace(&object);
        Seen& seen = it->second;
        if (added) {
            seen.Object = object;
            seen.OwnerScene = object.GetScene();
        }
        // Renewed in each scan, hidden or not, so a later line about its destruction has the
        // latest path.
        seen.Path = PathOf(object);
        if (shown != seen.Shown) {
            seen.Shown = shown;
            Line((shown ? "shown " : "hidden ") + seen.Path);
        }
    }
    for (Text* text : object.GetComponents<Text>()) {
        TraceText(*text);
    }
}

void ScreenTrace::TextChanged(Text& text) {
    // A text the trace has not seen yet is first traced by the scan, after the root it appears in.
    auto it = _texts.find(&text);
    // An entry at this address may be left from a destroyed text; its reference then does not lead
    // to this one, and the scan sorts it out.
    if (it != _texts.end() && it->second.Component.Get() == &text) {
        TraceText(text);
    }
}

void ScreenTrace::TraceText(Text& text) {
    const SceneObject& object = text.GetSceneObject();
    // Leaves the entry untouched while the text cannot be seen. A text traced as "A", hidden, set
    // to "B" and shown again gives one line for "B"; set back to "A" before it is shown, it gives
    // none.
    if (!text.IsDrawn() || text.GetCanvas() == nullptr || CanvasGroup::InheritedAlpha(object) <= 0.0f) {
        return;
    }
    auto [it, added] = _texts.try_emplace(&text);
    SeenText& seen = it->second;
    // An entry whose text is gone belongs to an earlier object at the same address.
    if (added || seen.Component.Get() == nullptr) {
        seen = SeenText{Ref<Object>(&text), std::string()};
        // An empty text is entered without a line, so its first real string is traced as soon as
        // it is set. Going from a string back to empty does give a line.
        if (text.GetText().empty()) {
            return;
        }
    } else if (seen.Text == text.GetText()) {
        return;
    }
    seen.Text = text.GetText();
    Line("text " + PathOf(object) + ": \"" + seen.Text + "\"");
}

}  // namespace Engine
