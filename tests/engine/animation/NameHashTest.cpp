/*
 * Pins the name hash to fixed 32-bit values, at compile time and at run time, and checks that a
 * set of names used together gets ids that differ.
 */
#include "engine/animation/NameHash.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Engine {
namespace {

// Ids are part of saved designer data (trigger ids picked in the editor), so they must never change.
static_assert(HashName("") == static_cast<std::int32_t>(0x811C9DC5u));

TEST(NameHash, MatchesThe32BitFnv1aOfTheName) {
    struct Case {
        const char* Name;
        // Unsigned because these literals do not fit a signed 32-bit integer; the cast in the loop
        // turns them into the signed id with the same bits.
        std::uint32_t Hash;
    };
    for (const Case& c : {Case{"", 0x811C9DC5u}, Case{"a", 0xE40C292Cu}, Case{"foobar", 0xBF9CF968u}}) {
        EXPECT_EQ(HashName(c.Name), static_cast<std::int32_t>(c.Hash)) << c.Name;
    }
}

TEST(NameHash, GivesTheSameIdAtCompileTimeAndRunTimeAndDistinctIdsForTheGamesNames) {
    constexpr std::int32_t attack = HashName("Attack");
    const std::string name = "Attack";
    EXPECT_EQ(HashName(name), attack);
    EXPECT_NE(HashName("attack"), attack);
    const std::int32_t ids[] = {HashName("Speed"),        attack,
                                HashName("IsAttacking"),  HashName("CanAttack"),
                                HashName("IsOpen"),       HashName("Death"),
                                HashName("Pick_Trigger"), HashName("_BaseColor")};
    // Starting j after i compares each pair once and no id with itself: 8 names make 28 pairs.
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        for (std::size_t j = i + 1; j < std::size(ids); ++j) {
            EXPECT_NE(ids[i], ids[j]);
        }
    }
}

}  // namespace
}  // namespace Engine
