#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Object;

// The objects and components of one template or scene file by their local "Id", so that fields can refer to
// them. Filled while the file is built; references are resolved once everything exists.
class LocalIdTable {
public:
    // False when the id is taken already.
    bool Add(const std::string& id, Object& target);
    Object* Find(std::string_view id) const;
    bool Empty() const { return _ids.empty(); }

private:
    std::map<std::string, Object*, std::less<>> _ids;
};

}  // namespace Engine
