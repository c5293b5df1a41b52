// The modes' score panels as the overlay draws them: team deathmatch's two scores in the teams' colours, and capture
// the flag's two scores beside each team's flag. Each shows only while the overlay's layers hold TopScoreBoard;
// its scores are written whether it shows or not.
#pragma once

#include <string>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

// What both panels hold and do; each mode's panel is a world service of its own type.
class TeamScorePanel {
public:
    explicit TeamScorePanel(World& world) : _world(world) {}
    bool ContentShown = false;
    int Team1Score = 0, Team2Score = 0;
    // The teams' colours, "#rrggbbaa".
    std::string Team1Color, Team2Color;

    void SetScores(int team1, int team2) {
        Team1Score = team1;
        Team2Score = team2;
    }
    void ShowUp();
    void Hide() { ContentShown = false; }

private:
    World& _world;
};

class zv_TeamDeathMatchUI : public TeamScorePanel {
public:
    using TeamScorePanel::TeamScorePanel;
};

class zv_CaptureOfFlagUI : public TeamScorePanel {
public:
    using TeamScorePanel::TeamScorePanel;
};

}  // namespace pelmix::shooter
