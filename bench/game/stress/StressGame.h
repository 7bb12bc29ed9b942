#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace StressBench {

// The shipped game playing the stress level: a copy of the shipped content in a folder of its own with the
// stress level (bench/game/stress/content) added and made the only level of the levels configuration,
// composed by the launcher's own composition, the agreement accepted by a prepared save, the start popup
// closed by a tap on its button. Once the level plays, every damage handler of the Game scene is given so
// much health that nobody dies during a run: the fight goes on at full strength for every frame measured.
class StressGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The level of another bench: the folder of its files (copied under content/bench/<folder name>) and
    // the name of its LevelData file there.
    struct Level {
        std::filesystem::path Folder;
        std::string DataFile;
    };
    // The stress level of bench/game/stress/content.
    StressGame();
    explicit StressGame(const Level& level);
    ~StressGame();
    StressGame(const StressGame&) = delete;
    StressGame& operator=(const StressGame&) = delete;

    Engine::Runtime& Runtime() { return *_runtime; }
    void Frame() { _runtime->Frame(kFrame); }

    // What is alive now: hostiles in the enemy registry, units in the unit registry (0 until the game has
    // them), bodies and colliders in the physics world, agents on the navigation mesh.
    int Hostiles() const;
    int Units() const;
    std::size_t Colliders() const;
    std::size_t Bodies() const;
    std::size_t Agents() const;
    // Health lost by the damage handlers of the Game scene since the level started: the fight is on.
    std::int64_t DamageDealt() const;

private:
    void PlayTheLevel();

    std::filesystem::path _root;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace StressBench
