#pragma once

#include <glm/vec3.hpp>

namespace Kelvadon::Utils::RandomPositionGenerators {

// Where to place something new at random.
class IRandomPositionGenerator {
public:
    virtual ~IRandomPositionGenerator() = default;
    virtual glm::vec3 GetRandomPosition() = 0;
};

}  // namespace Kelvadon::Utils::RandomPositionGenerators
