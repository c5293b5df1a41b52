// What a client's match overlay shows, read out of the world's match in one go: the mode's score panel, the
// countdown, the round-finish screen, the waiting text, the kill feed and the chat. The server has no overlay.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

// Which parts of the overlay are on (`RoomUILayers` bits); every part at first.
struct zv_HudLayers {
    uint32_t Mask = 0xff;
    bool Has(RoomUILayers layer) const { return (Mask & static_cast<uint32_t>(layer)) != 0; }
};

struct MatchHudState {
    // "TDM", "CTF" or empty outside a match; the panel shows only when the layer mask has TopScoreBoard.
    std::string Mode;
    bool ScorePanelShown = false;
    int Team1Score = 0, Team2Score = 0;
    std::string Team1Name, Team2Name, Team1Color, Team2Color;
    // Each team's flag: 0 at home, 1 carried, 3 lying where it was dropped.
    int Flag1State = 0, Flag2State = 0;
    int Countdown = 0;
    // The team buttons, while a room whose players choose their team waits for this one's choice.
    bool JoinButtons = false;
    // The player watches by the free camera, in place of a team.
    bool Spectating = false;
    std::string WaitingText;
    bool FinishShown = false;
    // Everyone against everyone (free-for-all, the gun race): the screens show no teams.
    bool OneTeam = false;
    std::string FinishHeader, FinishWinner;
    int FinishCount = 0;
    bool MatchFinished = false;
    // The remaining round time, as "mm:ss".
    std::string Clock;
    // The kill feed's lines in the match's own tags, oldest first.
    std::vector<std::string> Feed;
    // The same lines in parts for a line drawn with icons: a kill's names in the killer's team colour around the
    // weapon's or the cause's icon and the head-shot mark; a notice's whole text in the match's tags.
    struct FeedRow {
        bool Kill = false;
        std::string Left, Right, Color;
        // The weapon's kind ("rifle", "knife"...), a custom icon's name, or empty where the weapon's name shows.
        std::string Icon;
        std::string Text;
        bool HeadShot = false;
        bool operator==(const FeedRow&) const = default;
    };
    std::vector<FeedRow> FeedRows;
    std::vector<std::string> Chat;
    float ChatAlpha = 0;
    // The chat's line editor is open, for everybody ("ALL") or the team ("TEAM").
    bool ChatOpen = false;
    std::string ChatTarget;
    // The scoreboard, while its key is held: each room player with his team and counters, best first.
    struct Row {
        std::string Name;
        int Team = 0, Kills = 0, Deaths = 0, Score = 0;
        bool Local = false;
        bool operator==(const Row&) const = default;
    };
    bool ScoreboardShown = false;
    std::vector<Row> Scoreboard;

    bool operator==(const MatchHudState&) const = default;
};

MatchHudState ReadMatchHud(World& world);

struct KillFeedLine;
// The flat icon of a gun's kind ("rifle", "knife"...), "skull" for none.
std::string_view WeaponIconName(GunType type);
// One kill feed line in the parts that a row draws.
MatchHudState::FeedRow ReadFeedRow(World& world, const KillFeedLine& line);

}  // namespace pelmix::shooter
