/*
 * Supplies seeds for RandomElement; each thread reads std::random_device once, then only advances
 * its own generator, without locking.
 */
#include "game/foundation/extensions/CollectionExtensions.h"

namespace Kelvadon::Utils::Extensions {

std::uint32_t CollectionExtensions::NextSeed() {
    thread_local std::mt19937 seeds{std::random_device{}()};
    return static_cast<std::uint32_t>(seeds());
}

}  // namespace Kelvadon::Utils::Extensions
