// Message ids, which the sender makes: they grow with time and are unlikely to collide between devices.
#pragma once

#include "platform/async/clock.h"
#include "platform/async/random.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmix::chat {

// An id holds the Unix time in milliseconds (42 bits), a salted hash of the user id (10) and a counter (12).
class IdGenerator {
public:
    IdGenerator(const Clock& clock, Random& random);

    std::int64_t NewId(std::string_view userId);

private:
    const Clock& _clock;
    const std::uint32_t _processSalt;
    std::atomic<std::uint32_t> _counter = 0;
};

// Twelve random hexadecimal digits: a new group's id, or a client's name for an upload.
std::string NewShortId(Random& random);

}  // namespace pelmix::chat
