/*
 * Keeps non-owning pointers by id; Add never replaces an entry, and Find returns null for an
 * unknown id.
 */
#include "engine/data/LocalIdTable.h"

namespace Engine {

bool LocalIdTable::Add(const std::string& id, Object& target) {
    return _ids.emplace(id, &target).second;
}

Object* LocalIdTable::Find(std::string_view id) const {
    auto it = _ids.find(id);
    return it == _ids.end() ? nullptr : it->second;
}

}  // namespace Engine
