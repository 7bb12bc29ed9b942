#pragma once

#include <typeindex>
#include <unordered_map>

namespace Engine {

class Component;
class Runtime;

// How the components of a cloned hierarchy (Instantiate, object templates, pools) are made: a freshly
// constructed component of the same type, enabled as the source is, into which the source's designer fields
// are copied; every other member is as a new component has it. The designer fields of a type are its schema:
// the data module registers the copy of every component type registered with one (TypeRegistry::
// AddComponent), so a type without a schema clones as a default-constructed component. Handles copied into
// the clone that name objects of the cloned hierarchy are re-pointed at their clones. A runtime service.
class ComponentCloning {
public:
    using CopyFields = void (*)(Component& to, const Component& from);

    static ComponentCloning& Of(Runtime& runtime);

    void SetFieldCopy(std::type_index type, CopyFields copy) { _copies[type] = copy; }
    // The copy of the type's designer fields, or null when it has none.
    CopyFields FieldCopyOf(std::type_index type) const {
        auto it = _copies.find(type);
        return it == _copies.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::type_index, CopyFields> _copies;
};

}  // namespace Engine
