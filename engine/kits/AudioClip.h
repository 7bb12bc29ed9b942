#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Engine {

// A sound asset. There is no sound device: a clip is known by its name and length, and what plays it records
// the play instead of mixing samples.
class AudioClip final : public Object {
public:
    explicit AudioClip(std::string name, float lengthSeconds = 0.0f);

    float Length() const { return _length; }

private:
    float _length;
};

}  // namespace Engine
