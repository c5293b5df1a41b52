// A chain of random strikes, each from where the last one left the balls, written out digit for digit: two builds
// that agree on it replay strikes alike.
#pragma once

#include <cstdint>
#include <string>

namespace pelmix::billiard {

std::string ReplayDigest(int strikes, uint64_t seed);

}  // namespace pelmix::billiard
