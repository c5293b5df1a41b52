/*
 * Packs the clock, a salted user hash and a running counter into one 64-bit number, and makes
 * separate short ids from random bits alone.
 */
#include "chat/service/wire/id_generator.h"

#include "platform/text/unicode.h"

#include <fmt/core.h>

namespace pelmix::chat {
namespace {

constexpr int CounterBits = 12;
constexpr int HashBits = 10;
constexpr std::uint32_t CounterMask = (1U << CounterBits) - 1;
constexpr std::uint32_t HashMask = (1U << HashBits) - 1;

}  // namespace

IdGenerator::IdGenerator(const Clock& clock, Random& random)
    : _clock(clock), _processSalt(random.NextUInt64() & HashMask) {}

std::int64_t IdGenerator::NewId(std::string_view userId) {
    std::uint32_t hash = _processSalt;
    for (const char32_t character : ToUtf32(userId)) hash = hash * 31 + character;
    const auto time = static_cast<std::uint64_t>(_clock.UtcNow().UnixMilliseconds());
    // Time fills the top bits, so a later millisecond gives a larger id. The counter wraps after
    // 4096 ids; hash 5 with counter 3 adds 5 * 4096 + 3 = 20,483.
    return static_cast<std::int64_t>(time << (HashBits + CounterBits) | (hash & HashMask) << CounterBits |
                                     (++_counter & CounterMask));
}

std::string NewShortId(Random& random) {
    return fmt::format("{:012x}", random.NextUInt64() >> 16);
}

}  // namespace pelmix::chat
