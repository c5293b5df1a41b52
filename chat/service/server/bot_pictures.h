// The plain JPEG pictures that the test bot draws.
#pragma once

#include <string>

namespace pelmix {
class Random;
}

namespace pelmix::chat {

struct BotPicture {
    std::string Jpeg;
    int Width = 0;
    int Height = 0;
};

// A square of one colour, which the seed picks.
BotPicture MakeAvatarJpg(int seed);

// A blue-green card that brightens towards the top.
BotPicture MakeColorCardJpg(Random& random);

}  // namespace pelmix::chat
