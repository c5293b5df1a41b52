// A die that tumbles for a while and then lies on the face that it was given. The faces that it shows while it
// rolls are for the eye only; the number comes from whoever decides, the server.
#pragma once

#include "platform/async/random.h"

namespace pelmix::board {

class Die {
public:
    // Shows a new face this often while it rolls.
    static constexpr double TumbleSeconds = 0.08;

    explicit Die(Random& random) : _random(random) {}

    // `face` is 1 to 6; it shows at the end of `seconds`.
    void Roll(int face, double seconds);
    // Returns whether it still rolls.
    bool Advance(double seconds);

    bool Rolling() const { return _left > 0; }
    int Face() const { return _shown; }

private:
    void Tumble();

    Random& _random;
    int _face = 1;
    int _shown = 1;
    double _left = 0;
    double _sinceTumble = 0;
};

}  // namespace pelmix::board
