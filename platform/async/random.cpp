/*
 * Produces repeatable random numbers and shapes them into ranges, fractions and ids. Every result
 * comes from NextUInt64(), which moves the state on, so the order of calls decides what each
 * caller gets.
 */
#include "platform/async/random.h"

#include <fmt/core.h>

#include <bit>
#include <random>

namespace pelmix {

// SplitMix64 spreads the seed over the state of a xoshiro256** generator.
Random::Random(uint64_t seed) {
    for (uint64_t& word : _state) {
        uint64_t mixed = seed += 0x9e3779b97f4a7c15;
        mixed = (mixed ^ mixed >> 30) * 0xbf58476d1ce4e5b9;
        mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
        word = mixed ^ mixed >> 31;
    }
}

Random Random::FromEntropy() {
    std::random_device device;
    return Random(static_cast<uint64_t>(device()) << 32 | device());
}

uint64_t Random::NextUInt64() {
    const uint64_t result = std::rotl(_state[1] * 5, 7) * 9;
    const uint64_t shifted = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = std::rotl(_state[3], 45);
    return result;
}

// For Next(1, 7) the range is 6 and `uneven` is 4: draws 0 to 3 are thrown away, the rest divide
// evenly by 6, and a draw of 10 gives 1 + 4 = 5.
int Random::Next(int min, int max) {
    if (max <= min) return min;
    // Widened first, since `max - min` may not fit an int.
    const uint64_t range = static_cast<int64_t>(max) - min;
    // Draws below this would favour the low results.
    const uint64_t uneven = -range % range;
    uint64_t draw = NextUInt64();
    while (draw < uneven) draw = NextUInt64();
    return static_cast<int>(min + static_cast<int64_t>(draw % range));
}

double Random::NextDouble() {
    // 53 bits are what a double holds exactly, so the result cannot round up to 1.
    return static_cast<double>(NextUInt64() >> 11) * 0x1p-53;
}

std::string Random::NextGuid() {
    const uint64_t high = NextUInt64(), low = NextUInt64();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xffff, high & 0xfff,
                       (low >> 48 & 0x3fff) | 0x8000, low & 0xffffffffffff);
}

}  // namespace pelmix
