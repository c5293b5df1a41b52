#include "games/kit/board/dice.h"

#include <algorithm>

namespace pelmix::board {

void Die::Roll(int face, double seconds) {
    _face = std::clamp(face, 1, 6);
    _left = seconds;
    _sinceTumble = 0;
    if (_left > 0)
        Tumble();
    else
        _shown = _face;
}

bool Die::Advance(double seconds) {
    if (!Rolling()) return false;
    _left -= seconds;
    if (_left <= 0) {
        _left = 0;
        _shown = _face;
        return false;
    }
    _sinceTumble += seconds;
    if (_sinceTumble >= TumbleSeconds) {
        _sinceTumble = 0;
        Tumble();
    }
    return true;
}

// Another face than the one on top, as a real die turns over.
void Die::Tumble() {
    const int other = _random.Next(1, 6);
    _shown = other >= _shown ? other + 1 : other;
}

}  // namespace pelmix::board
