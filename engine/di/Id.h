#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Engine {

// A string usable as a template argument: `Id<"PlayerBullet", Factory&>`.
template <std::size_t N>
struct FixedString {
    char Data[N]{};

    constexpr FixedString(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            Data[i] = text[i];
        }
    }

    constexpr std::string_view View() const { return std::string_view(Data, N - 1); }
};

template <FixedString Name, class Reference>
class Id;

// A dependency with an identifier. As a constructor dependency it converts to the reference; as a
// parameter of an injection method it is the parameter type itself:
//
//     void Construct(Engine::Id<"PlayerStartingPoint", Transform&> startingPoint);
template <FixedString Name, class T>
class Id<Name, T&> {
public:
    using Type = std::remove_const_t<T>;
    static constexpr std::string_view Identifier = Name.View();

    explicit Id(T& target) : _target(&target) {}

    T& Get() const { return *_target; }
    operator T&() const { return *_target; }
    T* operator->() const { return _target; }
    T& operator*() const { return *_target; }

private:
    T* _target;
};

}  // namespace Engine
