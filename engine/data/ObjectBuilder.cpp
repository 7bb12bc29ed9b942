/*
 * Turns JSON objects into live scene objects from parent to children, reporting problems to the
 * shared ReadContext while the rest goes on building. BuildAt creates an ordinary object itself
 * and hands an entry with a "Template" key to Place, which copies a loaded prototype; both then
 * use AddId and ApplyCommon. A root goes through the sink, which decides whether a scene or a list
 * of detached objects receives it, while a child goes straight under its parent. Ids are
 * registered as objects and components appear, and references between them wait in the context's
 * deferred work, so a reference may name something built later.
 */
#include "engine/data/ObjectBuilder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetLoadOperation.h"
#include "engine/data/FieldCodecs.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

SceneObject& SceneSink::CreateRoot(std::string name) {
    return _scene.CreateObject(std::move(name));
}

SceneObject& SceneSink::PlaceRoot(const SceneObject& prototype) {
    SceneObject& placed = Instantiate(prototype, _scene);
    // Set explicitly, so the copy bears the template's name whatever name Instantiate gave it.
    placed.SetName(prototype.Name());
    return placed;
}

SceneObject& DetachedSink::CreateRoot(std::string name) {
    _roots.push_back(SceneObject::CreateDetached(_runtime, std::move(name)));
    // Refers to the heap object behind the unique_ptr, so it stays valid when a later root makes
    // the vector reallocate.
    return *_roots.back();
}

SceneObject& DetachedSink::PlaceRoot(const SceneObject& prototype) {
    _roots.push_back(CloneDetached(prototype, prototype.Name()));
    return *_roots.back();
}

namespace {

// The local placement of an object as designers write it.
struct TransformFields {
    // ApplyCommon fills these members by position. Position and Scale have the same type, so
    // swapping them here would still compile and exchange the two values.
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};

    static void Describe(Schema<TransformFields>& s) {
        s.Field("Position", &TransformFields::Position)
            .Field("Rotation", &TransformFields::Rotation)
            .Field("Scale", &TransformFields::Scale);
    }
};

// "Template" is absent because BuildAt sends such an entry to Place before this list is consulted.
// Keep the array size equal to the number of keys: a larger size would pad the list with empty
// names that show up in messages.
constexpr std::array<std::string_view, 8> kObjectKeys = {"Name", "Id",        "Active",     "Layer",
                                                         "Tag",  "Transform", "Components", "Children"};
constexpr std::array<std::string_view, 5> kPlacedKeys = {"Template", "Name", "Id", "Active", "Transform"};
constexpr std::array<std::string_view, 4> kComponentKeys = {"Type", "Id", "Enabled", "Fields"};

template <std::size_t N>
std::string KeyList(const std::array<std::string_view, N>& keys) {
    std::string text;
    for (std::string_view key : keys) {
        if (!text.empty()) {
            text += ", ";
        }
        text += '"';
        text += key;
        text += '"';
    }
    return text;
}

template <std::size_t N>
void ReportUnknownKeys(const nlohmann::ordered_json& json, const std::array<std::string_view, N>& keys,
                       ReadContext& context) {
    // Reports whatever the context's UnknownKeyPolicy says, and changes nothing else: the caller
    // goes on to read the keys it knows.
    for (const auto& item : json.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            auto scope = context.Key(item.key());
            context.Report("unknown key; expected one of " + KeyList(keys));
        }
    }
}

// Levels of `root` and everything below it (1 for an object without children).
std::size_t HeightOf(const SceneObject& root) {
    std::size_t height = 0;
    // An explicit stack instead of recursion. A root with a child and a grandchild pushes levels
    // 1, 2 and 3 and gives 3.
    std::vector<std::pair<const SceneObject*, std::size_t>> open{{&root, 1}};
    while (!open.empty()) {
        // Copied, not referenced: pop_back destroys the entry, and the pushes below may reallocate
        // the vector.
        const auto [object, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (const SceneObject* child : object->Children()) {
            open.emplace_back(child, level + 1);
        }
    }
    return height;
}

// How many levels from the root `object` lies (1 for a root).
std::size_t LevelOf(const SceneObject* object) {
    // A null object gives 0, so Build places a root at level 1 and a child of a root at level 2.
    std::size_t level = 0;
    for (; object != nullptr; object = object->Parent()) {
        ++level;
    }
    return level;
}

std::string TooDeep(std::size_t level) {
    return "expected objects nested at most " + std::to_string(kMaxHierarchyDepth) +
           " levels deep (\"Children\" and placed templates); this reaches level " + std::to_string(level);
}

}  // namespace

ObjectBuilder::ObjectBuilder(Runtime& runtime, AssetDatabase* assets, const TypeRegistry& types,
                             ReadContext& context, IObjectSink& sink)
    : _runtime(runtime), _assets(assets), _types(types), _context(context), _sink(sink) {}

SceneObject* ObjectBuilder::Build(const nlohmann::ordered_json& json, SceneObject* parent,
                                  const std::string& defaultName) {
    return BuildAt(json, parent, defaultName, LevelOf(parent) + 1);
}

SceneObject* ObjectBuilder::BuildAt(const nlohmann::ordered_json& json, SceneObject* parent,
                                    const std::string& defaultName, std::size_t level) {
    if (!json.is_object()) {
        _context.Expected("an object (a scene object or a placed template)", json);
        return nullptr;
    }
    // Checked before anything is created, which also bounds the recursion through "Children": an
    // object at level 128 is built, while each of its children, at 129, is reported and left out.
    if (level > kMaxHierarchyDepth) {
        _context.Report(TooDeep(level));
        return nullptr;
    }
    if (json.contains("Template")) {
        return Place(json, parent, level);
    }
    ReportUnknownKeys(json, kObjectKeys, _context);

    std::string name = defaultName;
    if (auto it = json.find("Name"); it != json.end()) {
        auto scope = _context.Key("Name");
        JsonCodec<std::string>::Read(name, *it, _context);
    }
    // From here on the object exists and is returned even if some of its keys, components or
    // children are reported.
    SceneObject& object = parent != nullptr ? parent->CreateChild(name) : _sink.CreateRoot(name);
    AddId(json, object);
    ApplyCommon(object, json);
    if (auto it = json.find("Layer"); it != json.end()) {
        auto scope = _context.Key("Layer");
        // Starts from the current layer, so a value that cannot be read leaves it in place. A
        // readable value outside the range, such as 32, is reported and not applied.
        int layer = object.Layer();
        JsonCodec<int>::Read(layer, *it, _context);
        if (layer < 0 || layer > 31) {
            _context.Expected("a layer number 0..31", *it);
        } else {
            object.SetLayer(layer);
        }
    }
    if (auto it = json.find("Tag"); it != json.end()) {
        auto scope = _context.Key("Tag");
        std::string tag = object.Tag();
        JsonCodec<std::string>::Read(tag, *it, _context);
        object.SetTag(tag);
    }
    if (auto it = json.find("Components"); it != json.end()) {
        auto scope = _context.Key("Components");
        BuildComponents(object, *it);
    }
    if (auto it = json.find("Children"); it != json.end()) {
        auto scope = _context.Key("Children");
        if (!it->is_array()) {
            _context.Expected("an array of objects", *it);
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                auto childScope = _context.Index(i);
                // The result is not needed: a refused child has been reported already, and its
                // siblings are still built.
                BuildAt((*it)[i], &object, "Object", level + 1);
            }
        }
    }
    return &object;
}

SceneObject* ObjectBuilder::Place(const nlohmann::ordered_json& json, SceneObject* parent,
                                  std::size_t level) {
    // "Layer", "Tag", "Components" and "Children" beside "Template" are reported here and have no
    // effect on the copy.
    ReportUnknownKeys(json, kPlacedKeys, _context);
    const SceneObject* prototype = nullptr;
    {
        // The const operator[] requires the key to exist; BuildAt has checked that before calling
        // Place. The enclosing block ends the "Template" path step before "Name" and the other
        // keys are read.
        const auto& templateId = json["Template"];
        auto scope = _context.Key("Template");
        if (!templateId.is_string()) {
            _context.Expected("the identifier of an object template", templateId);
            return nullptr;
        }
        if (_assets == nullptr) {
            _context.Report("templates can only be placed when content is loaded from a content root");
            return nullptr;
        }
        const std::string id = templateId.get<std::string>();
        try {
            prototype = &_assets->LoadTemplate(id);
        } catch (const AssetLoadError& error) {
            _context.Report(std::string("expected the identifier of an object template: ") + error.what());
            return nullptr;
        } catch (const DataError&) {
            _context.Report("template \"" + id + "\" (" + _assets->FileOf(id) + ") could not be loaded");
            return nullptr;
        }
        // The copy's root lands on `level` itself, hence the -1. A template three levels high fits
        // at level 126 (126 + 3 - 1 = 128) but is refused at 127. Checking before the copy means
        // nothing has to be undone.
        if (const std::size_t deepest = level + HeightOf(*prototype) - 1; deepest > kMaxHierarchyDepth) {
            _context.Report(TooDeep(deepest));
            return nullptr;
        }
    }
    SceneObject* placed = nullptr;
    if (parent != nullptr) {
        placed = &Instantiate(*prototype, parent);
        // Matches what the sinks do for roots, so without a "Name" key the copy keeps the
        // template's name either way.
        placed->SetName(prototype->Name());
    } else {
        placed = &_sink.PlaceRoot(*prototype);
    }
    if (auto it = json.find("Name"); it != json.end()) {
        auto scope = _context.Key("Name");
        std::string name = placed->Name();
        JsonCodec<std::string>::Read(name, *it, _context);
        placed->SetName(name);
    }
    // Registers just the root of the copy. A reference to a component type may still use this id,
    // as it then takes the component found on that object.
    AddId(json, *placed);
    ApplyCommon(*placed, json);
    return placed;
}

void ObjectBuilder::AddId(const nlohmann::ordered_json& json, Object& target) {
    auto it = json.find("Id");
    if (it == json.end()) {
        return;
    }
    auto scope = _context.Key("Id");
    // The type test must come first, since get_ref throws on a value that is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        _context.Expected("a non-empty string", *it);
        return;
    }
    // Without a table the id has still been checked for its form, but it is not recorded.
    if (_context.LocalIds == nullptr) {
        return;
    }
    if (!_context.LocalIds->Add(it->get<std::string>(), target)) {
        _context.Report("duplicate id \"" + it->get<std::string>() + "\" in this file");
    }
}

void ObjectBuilder::ApplyCommon(SceneObject& object, const nlohmann::ordered_json& json) {
    if (auto it = json.find("Active"); it != json.end()) {
        auto scope = _context.Key("Active");
        bool active = object.ActiveSelf();
        JsonCodec<bool>::Read(active, *it, _context);
        object.SetActive(active);
    }
    if (auto it = json.find("Transform"); it != json.end()) {
        auto scope = _context.Key("Transform");
        Transform& transform = object.GetTransform();
        // Seeded with the current placement, so parts left out survive: a placed template given
        // just a "Position" keeps the rotation and scale of its prototype.
        TransformFields fields{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
        JsonCodec<TransformFields>::Read(fields, *it, _context);
        transform.SetLocalPosition(fields.Position);
        transform.SetLocalRotation(fields.Rotation);
        transform.SetLocalScale(fields.Scale);
    }
}

void ObjectBuilder::BuildComponents(SceneObject& object, const nlohmann::ordered_json& components) {
    if (!components.is_array()) {
        _context.Expected("an array of components", components);
        return;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto scope = _context.Index(i);
        const auto& entry = components[i];
        if (!entry.is_object()) {
            _context.Expected("a component: {\"Type\": ..., \"Fields\": {...}}", entry);
            continue;
        }
        ReportUnknownKeys(entry, kComponentKeys, _context);
        auto typeKey = entry.find("Type");
        if (typeKey == entry.end()) {
            _context.Report("expected a \"Type\" naming a registered component type");
            continue;
        }
        // A "Type" that is not a string and a name the registry does not know both end as null,
        // and so share one report.
        const ComponentType* type =
            typeKey->is_string() ? _types.FindComponent(typeKey->get_ref<const std::string&>()) : nullptr;
        if (type == nullptr) {
            auto typeScope = _context.Key("Type");
            _context.Expected("a registered component type", *typeKey);
            continue;
        }
        // Added before its values are read, so the component stays on the object even when its id,
        // "Enabled" or fields are reported.
        Component& component = type->Add(object);
        AddId(entry, component);
        if (auto it = entry.find("Enabled"); it != entry.end()) {
            auto enabledScope = _context.Key("Enabled");
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                bool enabled = behaviour->Enabled();
                JsonCodec<bool>::Read(enabled, *it, _context);
                behaviour->SetEnabled(enabled);
            } else {
                _context.Report("\"" + type->Name + "\" cannot be disabled");
            }
        }
        // Opened before the key is looked up, so that problems with defaults are also reported
        // under "Fields" when the data leaves it out.
        auto fieldsScope = _context.Key("Fields");
        if (auto it = entry.find("Fields"); it == entry.end()) {
            // Every field keeps its code default, which is checked as the data would be.
            type->ReadFields(component, nlohmann::ordered_json::object(), _context);
        } else if (!it->is_object()) {
            _context.Expected("an object of field values", *it);
        } else {
            // A reference to an object or component is not resolved here: its codec defers an
            // action that holds the address of the field, so the component has to stay alive and
            // in place until the deferred work has run.
            type->ReadFields(component, *it, _context);
        }
    }
}

}  // namespace Engine
