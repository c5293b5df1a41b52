// Prints the replay digest for the replay test, from a copy of the simulation built apart from its libraries.
#include <cstdio>
#include <cstdlib>

#include "games/physics/billiard/table/tests/replay_digest.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: billiard-replay-digest STRIKES SEED\n");
        return 2;
    }
    const std::string digest = pelmix::billiard::ReplayDigest(std::atoi(argv[1]), std::strtoull(argv[2], nullptr, 10));
    std::fwrite(digest.data(), 1, digest.size(), stdout);
    return 0;
}
