#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <memory>

#include "games/physics/billiard/table/tests/replay_digest.h"

namespace pelmix::billiard {
namespace {

std::string OutputOf(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return output;
    char buffer[1 << 16];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, read);
    return output;
}

// The same chain of strikes, from saved positions and after balls came to rest on cushions, by this build and by
// one compiled apart with other options: every digit, pocket, first contact and cushion count must agree.
TEST(ReplayTest, ASeparateBuildReachesTheSameDigits) {
    constexpr int Strikes = 500;
    constexpr uint64_t Seed = 2026;
    auto separately = std::async(std::launch::async, [&] {
        return OutputOf(std::string(REPLAY_DIGEST_PROGRAM) + " " + std::to_string(Strikes) + " " +
                        std::to_string(Seed));
    });
    const std::string here = ReplayDigest(Strikes, Seed);
    const std::string apart = separately.get();
    ASSERT_FALSE(apart.empty());
    if (here == apart) return;
    size_t at = 0;
    while (at < here.size() && at < apart.size() && here[at] == apart[at]) ++at;
    const size_t line = here.rfind("strike", at);
    FAIL() << "First difference in:\n"
           << here.substr(line, here.find("strike", at) - line) << "\nagainst\n"
           << apart.substr(line, apart.find("strike", at) - line);
}

}  // namespace
}  // namespace pelmix::billiard
