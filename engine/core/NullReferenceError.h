#pragma once

#include <stdexcept>

namespace Engine {

// A required reference that is absent (a designer field left empty, a destroyed object, a missing
// configuration entry). The message says which one.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Engine
