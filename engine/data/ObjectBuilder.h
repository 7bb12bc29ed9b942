#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/data/LocalIdTable.h"
#include "engine/data/ReadContext.h"

namespace Engine {

class AssetDatabase;
class Runtime;
class Scene;
class TypeRegistry;

// Where the root objects of a file go: a scene being built, or detached objects (template prototypes, and
// scenes checked by the validator).
class IObjectSink {
public:
    virtual ~IObjectSink() = default;
    virtual SceneObject& CreateRoot(std::string name) = 0;
    // A copy of a template's prototype as a root.
    virtual SceneObject& PlaceRoot(const SceneObject& prototype) = 0;
};

class SceneSink final : public IObjectSink {
public:
    explicit SceneSink(Scene& scene) : _scene(scene) {}
    SceneObject& CreateRoot(std::string name) override;
    SceneObject& PlaceRoot(const SceneObject& prototype) override;

private:
    Scene& _scene;
};

class DetachedSink final : public IObjectSink {
public:
    explicit DetachedSink(Runtime& runtime) : _runtime(runtime) {}
    SceneObject& CreateRoot(std::string name) override;
    SceneObject& PlaceRoot(const SceneObject& prototype) override;
    std::vector<std::unique_ptr<SceneObject>>& Roots() { return _roots; }

private:
    Runtime& _runtime;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

// How deep objects may nest, the root of a scene or template counting as level 1 and a placed template's
// objects counting at the level they land on. Deeper data is refused, so no walk of a hierarchy can be
// driven past the stack.
inline constexpr std::size_t kMaxHierarchyDepth = 128;

// Builds scene objects from their JSON form, the same for templates and scenes:
//
//   {"Name": "Turret", "Id": "turret", "Active": true, "Layer": 9, "Tag": "Enemy",
//    "Transform": {"Position": [0, 0, 4], "Rotation": [0, 90, 0], "Scale": [1, 1, 1]},
//    "Components": [{"Type": "DamageHandler", "Id": "health", "Enabled": true, "Fields": {"_maxHealth":
//    40}}], "Children": [ ... ]}
//
// or a placed template: {"Template": "<identifier>", "Name": ..., "Id": ..., "Active": ..., "Transform":
// ...}. Every key but "Components"/"Children"/"Template" is optional. Ids go to the context's LocalIdTable,
// so that fields can refer to the objects and components; the caller runs the context's deferred work once
// the whole file is built.
class ObjectBuilder {
public:
    ObjectBuilder(Runtime& runtime, AssetDatabase* assets, const TypeRegistry& types, ReadContext& context,
                  IObjectSink& sink);

    // Builds one object (with its children) under `parent`, or as a root of the sink when parent is null.
    // Gives null when the object could not be made (the problem is reported): also when it would lie deeper
    // than kMaxHierarchyDepth.
    SceneObject* Build(const nlohmann::ordered_json& json, SceneObject* parent,
                       const std::string& defaultName);

private:
    SceneObject* BuildAt(const nlohmann::ordered_json& json, SceneObject* parent,
                         const std::string& defaultName, std::size_t level);
    SceneObject* Place(const nlohmann::ordered_json& json, SceneObject* parent, std::size_t level);
    void ApplyCommon(SceneObject& object, const nlohmann::ordered_json& json);
    void AddId(const nlohmann::ordered_json& json, Object& target);
    void BuildComponents(SceneObject& object, const nlohmann::ordered_json& components);

    Runtime& _runtime;
    AssetDatabase* _assets;
    const TypeRegistry& _types;
    ReadContext& _context;
    IObjectSink& _sink;
};

}  // namespace Engine
