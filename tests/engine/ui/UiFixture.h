#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Testing {

// A runtime with one scene and a 400 x 800 screen; helpers build canvases and rectangles in it.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { runtime.GetScreen().SetSize(400, 800); }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
        SceneObject& object = scene.CreateObject(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An object under `parent` with a rectangle of `size` whose centre sits `offset` from the parent's
    // centre.
    SceneObject& MakeRect(SceneObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size) {
        SceneObject& object = parent.CreateChild(name);
        RectTransform& rect = RequireRectTransform(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        return object;
    }

    Image& MakeImage(SceneObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size) {
        return MakeRect(parent, name, offset, size).AddComponent<Image>();
    }

    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(dt);
        }
    }

    Runtime runtime;
    Scene& scene = runtime.Scenes().CreateScene("UI");
};

}  // namespace Engine::Testing
