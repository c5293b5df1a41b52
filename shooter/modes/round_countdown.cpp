/*
 * Runs a countdown on the time its caller passes in, and builds the result line shown between
 * rounds. Start sets the clock and fills the label at once through Tick, which later frames call
 * until it stops itself.
 */
#include "shooter/modes/round_countdown.h"

#include <cctype>
#include <cmath>

#include "shooter/core/game_texts.h"

namespace pelmix::shooter {

void zv_NextRoundCountdown::Start(double now, double wait) {
    _running = true;
    _start = now;
    _wait = wait > 0 ? wait : 0;
    Tick(now);
}

void zv_NextRoundCountdown::Stop() {
    _running = false;
    _shown = 0;
    _text.clear();
}

bool zv_NextRoundCountdown::Tick(double now) {
    if (!_running) return false;
    const double progress = _wait > 0 ? (now - _start) / _wait : 1;
    if (progress >= 1) {
        Stop();
        return true;
    }
    // Rounded up, so the label does not show 0 while running: 1.2 seconds into a wait of 5, 3.8
    // remain and it shows 4.
    _shown = static_cast<int>(std::ceil(_wait * (1 - progress)));
    _text = FormatText(Format, {std::to_string(_shown)});
    return false;
}

std::string RoundResultText(const std::string& winner, int playedRound, RoundEndReason reason) {
    std::string_view why;
    switch (reason) {
        case RoundEndReason::LastStanding: why = "THE OTHER TEAM WAS ELIMINATED"; break;
        case RoundEndReason::BombExploded: why = "THE BOMB EXPLODED"; break;
        case RoundEndReason::BombDefused: why = "THE BOMB WAS DEFUSED"; break;
        case RoundEndReason::TimeUp: why = "TIME RAN OUT"; break;
    }
    std::string upper = winner;
    // toupper is undefined for negative values, hence the unsigned cast first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return FormatText("{0} WON ROUND {1}: {2}\nROUND {3} IS NEXT",
                      {upper, std::to_string(playedRound), std::string(why), std::to_string(playedRound + 1)});
}

}  // namespace pelmix::shooter
