#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>
#include <utility>

namespace Kelvadon::Utils::Extensions {

// Walking and sampling sequences.
class CollectionExtensions {
public:
    CollectionExtensions() = delete;

    // Runs the action on every element in the sequence's order. A failing action stops the walk and its
    // failure reaches the caller.
    template <std::ranges::input_range R, class F>
    static void ForEach(R&& sequence, F&& action) {
        for (auto&& element : sequence) {
            action(element);
        }
    }

    // The element at an index drawn from the caller's generator, uniform in [0, count). An empty sequence
    // throws std::out_of_range.
    template <std::ranges::forward_range R, std::uniform_random_bit_generator G>
    requires std::ranges::borrowed_range<R>
    static std::ranges::range_reference_t<R> RandomElementUsing(R&& sequence, G& generator) {
        const auto count = std::ranges::distance(sequence);
        if (count <= 0) {
            throw std::out_of_range("cannot take a random element of an empty sequence");
        }
        using Difference = std::ranges::range_difference_t<R>;
        std::uniform_int_distribution<Difference> index(0, static_cast<Difference>(count - 1));
        return *std::ranges::next(std::ranges::begin(sequence), index(generator));
    }

    // RandomElementUsing with a generator made for this call alone, seeded from a per-thread generator that
    // is itself seeded from the operating system's random source.
    template <std::ranges::forward_range R>
    requires std::ranges::borrowed_range<R>
    static std::ranges::range_reference_t<R> RandomElement(R&& sequence) {
        std::mt19937 generator(NextSeed());
        return RandomElementUsing(std::forward<R>(sequence), generator);
    }

private:
    static std::uint32_t NextSeed();
};

}  // namespace Kelvadon::Utils::Extensions
