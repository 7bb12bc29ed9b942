#pragma once

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/loop/GameComposition.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace InterfaceTest {

// A runtime with the interface fixtures of tests/game/interface/content, whose templates tests place in the
// fixture's scene and drive frame by frame (1/60 s).
class InterfaceFixture : public TestSupport::RuntimeFixture {
protected:
    InterfaceFixture()
        : database(Engine::InstallContent(
              runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/interface/content",
              Engine::AllTypesOf(Kelvadon::GameDefinition()))) {}

    Engine::SceneObject& Spawn(const char* templateId) {
        return Engine::Instantiate(database.LoadTemplate(templateId), *scene);
    }

    // The component T of the object at `path` below `root`; fails the test when there is none.
    template <class T>
    static T& At(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* object = path.empty() ? &root : root.Find(path);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            throw std::logic_error("no such component at " + path);
        }
        return *component;
    }

    static const std::string& TextAt(Engine::SceneObject& root, const std::string& path) {
        return At<Engine::Text>(root, path).GetText();
    }

    Engine::AssetDatabase& database;
};

}  // namespace InterfaceTest
