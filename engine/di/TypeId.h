#pragma once

#include <string_view>

namespace Engine {

// Readable name of a type, taken from the compiler's signature of this function (no RTTI needed and
// usable with incomplete types). Used in container error messages.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.find("T = ") + 4;
    const std::size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

// Identity of a type: one TypeInfo object per type for the whole program.
class TypeInfo {
public:
    explicit constexpr TypeInfo(std::string_view name) : _name(name) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    constexpr std::string_view Name() const { return _name; }

private:
    std::string_view _name;
};

using TypeId = const TypeInfo*;

namespace Detail {
template <class T>
struct TypeInfoHolder {
    static constexpr TypeInfo Info{TypeName<T>()};
};
}  // namespace Detail

template <class T>
constexpr TypeId TypeIdOf() {
    return &Detail::TypeInfoHolder<T>::Info;
}

}  // namespace Engine
