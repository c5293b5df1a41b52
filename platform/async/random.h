// Chance for games: fast, and the same sequence from the same seed. Secrets come from platform/crypto instead.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace pelmix {

// Belongs to one thread or queue at a time; Fork() gives another its own.
class Random {
public:
    explicit Random(uint64_t seed);
    // For a main function.
    static Random FromEntropy();

    Random Fork() { return Random(NextUInt64()); }

    uint64_t NextUInt64();
    // From `min` up to, not including, `max`, without bias; `min` when that leaves nothing.
    int Next(int min, int max);
    int Next(int max) { return Next(0, max); }
    // From 0 up to, not including, 1.
    double NextDouble();
    double NextDouble(double min, double max) { return min + (max - min) * NextDouble(); }
    bool Chance(double probability) { return NextDouble() < probability; }
    // "xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx"
    std::string NextGuid();

    // The list must not be empty.
    template <class List>
    decltype(auto) Pick(List&& list) {
        return list[Next(static_cast<int>(std::size(list)))];
    }

    template <class List>
    void Shuffle(List& list) {
        using std::swap;
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) swap(list[i], list[Next(i + 1)]);
    }

private:
    uint64_t _state[4];
};

}  // namespace pelmix
