// The count to the next round that every peer runs on its own clock, the server too: a server has no label to show
// it on, and its next round waits for the count all the same.
#pragma once

#include <string>

namespace pelmix::shooter {

class zv_NextRoundCountdown {
public:
    static constexpr std::string_view Format = "NEXT ROUND IN: {0}";

    void Start(double now, double wait);
    void Stop();
    bool Running() const { return _running; }
    // Each frame: the label's text while it runs; true in the frame that it reaches its end.
    bool Tick(double now);
    // Empty while hidden.
    const std::string& Text() const { return _text; }
    int Shown() const { return _shown; }

private:
    bool _running = false;
    double _start = 0;
    double _wait = 0;
    int _shown = 0;
    std::string _text;
};

// Why a round ended, as the players are told between rounds.
enum class RoundEndReason { LastStanding = 0, BombExploded = 1, BombDefused = 2, TimeUp = 3 };

// The line between rounds: who won the round just played and why, and which round comes next; "No One" as the
// winner's name for a round that nobody won.
std::string RoundResultText(const std::string& winner, int playedRound, RoundEndReason reason);

}  // namespace pelmix::shooter
