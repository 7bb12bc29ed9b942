/*
 * Builds a stress level with a chosen number of enemies by rewriting the shipped level template.
 * The constructor either points straight at the shipped folder or fills a temporary one, where the
 * enemy children are swapped for generated ones spread over the rings. StressGame copies the
 * resulting folder in its constructor, so a crowd has to live at least until that copy is made.
 * The destructor removes only a folder that this object made.
 */
#include "bench/game/stress/StressCrowd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

namespace StressBench {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kShippedEnemies = 60;
constexpr const char* kTemplateFile = "StressLevel.template.json";
constexpr const char* kDataFile = "StressLevel.asset.json";

// The rings of MakeStressLevel.py: radius and how many of the shipped level's sixty stand on it.
struct Ring {
    double Radius;
    int Shipped;
};
// The Shipped numbers must add up to kShippedEnemies, otherwise the shares in RingCounts no longer
// sum to the requested crowd.
constexpr std::array<Ring, 6> kRings{{{6, 6}, {9.5, 8}, {13, 10}, {19.5, 12}, {23, 12}, {27, 12}}};

fs::path SourceDir() {
    return fs::path(ROBOT_SOURCE_DIR);
}

Json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return Json::parse(in);
}

std::string TemplateId(const char* relative) {
    return ReadJson(SourceDir() / "content" / relative).at("Id").get<std::string>();
}

// The result is still a binary double, so a multiple of 0.1 or 0.01 can carry a tiny error: three
// steps of 0.1 give 0.30000000000000004.
double Rounded(double value, double step) {
    return std::round(value / step) * step;
}

// How many stand on each ring: the shipped shares scaled to `enemies`, by largest remainder (ties to the
// inner ring).
std::array<int, kRings.size()> RingCounts(int enemies) {
    // For 100 enemies the shares are 10, 13.33, 16.67, 20, 20 and 20. Rounded down they place 99,
    // and the one left over goes to the third ring, which has the largest remainder, making it 17.
    std::array<int, kRings.size()> counts{};
    std::array<double, kRings.size()> remainders{};
    int placed = 0;
    for (std::size_t i = 0; i < kRings.size(); ++i) {
        const double share = static_cast<double>(kRings[i].Shipped) * enemies / kShippedEnemies;
        counts[i] = static_cast<int>(std::floor(share));
        remainders[i] = share - counts[i];
        placed += counts[i];
    }
    for (; placed < enemies; ++placed) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < kRings.size(); ++i) {
            if (remainders[i] > remainders[best]) {
                best = i;
            }
        }
        ++counts[best];
        // Rounding down loses less than one per ring, so at most five are left to place. Dropping
        // a used remainder below every real one keeps a ring from getting a second extra.
        remainders[best] = -1.0;
    }
    return counts;
}

Json Enemies(int enemies) {
    const std::string basic = TemplateId("combat/enemy/BasicEnemy.template.json");
    const std::string heavy = TemplateId("combat/enemy/HeavyEnemy.template.json");
    const std::string boss = TemplateId("combat/enemy/BossEnemy.template.json");
    // Both kinds are rounded on their own and basics take the rest: 100 enemies give 7 bosses, 20
    // heavies and 73 basics, while 5 enemies give no boss and one heavy.
    const int bosses = static_cast<int>(std::lround(enemies * 4.0 / kShippedEnemies));
    const int heavies = static_cast<int>(std::lround(enemies * 12.0 / kShippedEnemies));
    Json objects = Json::array();
    int index = 0;
    const auto counts = RingCounts(enemies);
    for (std::size_t ring = 0; ring < kRings.size(); ++ring) {
        const double radius = kRings[ring].Radius;
        for (int i = 0; i < counts[ring]; ++i, ++index) {
            // The radius turns each ring by a fraction of its own spacing, so neighbouring rings
            // do not all start at angle 0: radius 6 gives no shift, 9.5 gives 0.75 of a step and
            // 13 gives half a step. An empty ring never gets here, so the division by its count is
            // never by zero.
            const double angle = 2 * std::numbers::pi * (i + 0.5 * std::fmod(radius, 2.0)) / counts[ring];
            const double x = radius * std::cos(angle);
            const double z = radius * std::sin(angle);
            // The index runs on across the rings, so the bosses fill the innermost places first
            // and the heavies follow them.
            const bool isBoss = index < bosses;
            const bool isHeavy = !isBoss && index < bosses + heavies;
            const char* name = isBoss ? "BossEnemy" : (isHeavy ? "HeavyEnemy" : "BasicEnemy");
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "%02d", index);
            // The arguments are negated so that the robot faces the centre of the rings, with yaw
            // 0 looking along +z.
            const double yaw = Rounded(std::atan2(-x, -z) * 180.0 / std::numbers::pi, 0.1);
            objects.push_back(
                Json{{"Template", isBoss ? boss : (isHeavy ? heavy : basic)},
                     {"Name", std::string(name) + suffix},
                     {"Transform",
                      {{"Position", {Rounded(x, 0.01), 0, Rounded(z, 0.01)}}, {"Rotation", {0, yaw, 0}}}}});
        }
    }
    return objects;
}

// The shipped level's template with its enemies replaced, where they stood in the list of children.
Json CrowdTemplate(const fs::path& shipped, int enemies) {
    Json level = ReadJson(shipped / kTemplateFile);
    const std::vector<std::string> kinds{TemplateId("combat/enemy/BasicEnemy.template.json"),
                                         TemplateId("combat/enemy/HeavyEnemy.template.json"),
                                         TemplateId("combat/enemy/BossEnemy.template.json")};
    Json& children = level.at("Root").at("Children");
    Json kept = Json::array();
    bool inserted = false;
    for (const Json& child : children) {
        const std::string kind = child.value("Template", "");
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kept.push_back(child);
            continue;
        }
        // The whole new crowd goes in at the first shipped enemy. Later shipped enemies are just
        // dropped, and the other children keep their order.
        if (!inserted) {
            for (const Json& enemy : Enemies(enemies)) {
                kept.push_back(enemy);
            }
            inserted = true;
        }
    }
    if (!inserted) {
        throw std::runtime_error("the shipped stress level has no enemies to replace");
    }
    // Assigned only after the loop, because children is the very array the loop walks.
    children = std::move(kept);
    return level;
}

}  // namespace

StressCrowd::StressCrowd(int enemies) {
    const fs::path shipped = SourceDir() / "bench" / "game" / "stress" / "content";
    // _folder stays empty on this path, which tells the destructor that there is nothing to
    // delete.
    if (enemies == kShippedEnemies) {
        _level = {shipped, kDataFile};
        return;
    }
    if (enemies <= 0) {
        throw std::invalid_argument("a stress crowd needs at least one enemy");
    }
    _folder = fs::temp_directory_path() /
              ("robot-game-stress-crowd-" + std::to_string(::getpid()) + "-" + std::to_string(enemies));
    const fs::path folder = _folder / "content";
    // A folder left by an earlier process with the same id and count would make copy_file fail on
    // the existing data file.
    fs::remove_all(_folder);
    fs::create_directories(folder);
    fs::copy_file(shipped / kDataFile, folder / kDataFile);
    std::ofstream out(folder / kTemplateFile, std::ios::binary | std::ios::trunc);
    out << CrowdTemplate(shipped, enemies).dump(2) << '\n';
    if (!out) {
        throw std::runtime_error("cannot write " + (folder / kTemplateFile).string());
    }
    _level = {folder, kDataFile};
}

StressCrowd::~StressCrowd() {
    if (!_folder.empty()) {
        // With an error code, a failed removal is not thrown as a filesystem error, which would
        // end the program if it left a destructor.
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
}

}  // namespace StressBench
