// A room's settings, as its creator sends them and as room lists show them.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/record.h"
#include "protocol/mafia_scenario.h"

namespace pelmix {

// The genres of quiz questions.
enum class GeneralKnowledgeTopics {
    GeneralKnowledge,
    History,
    Entertainment,
    Geography,
    ScienceAndTechnology,
    ArtAndLiterature,
    Sports
};
PELMIX_ENUM(GeneralKnowledgeTopics, "GeneralKnowledgeTopics", GeneralKnowledge, History, Entertainment, Geography,
            ScienceAndTechnology, ArtAndLiterature, Sports);

// The shooter's match settings. The scene must be one that the shooter's server knows.
struct ZorvRoomConfig {
    Text sceneName = "Sangar";
    Text mapName = "Sangar Depot";
    Text gameMode = "TDM";
    int maxPlayers = 10;
    int time = 600;  // Seconds.
    int goal = 100;
    int maxPing = 500;  // Milliseconds.
    bool friendlyFire = false;
    bool withBots = false;
    bool autoTeamSelection = true;
    int roundStyle = 1;
};
PELMIX_RECORD(ZorvRoomConfig, "ZorvRoomConfig", sceneName, mapName, gameMode, maxPlayers, time, goal, maxPing,
              friendlyFire, withBots, autoTeamSelection, roundStyle);

// The values of `Net_primaryRoom::Mode`.
namespace RoomMode {
inline constexpr int Create = 0;
inline constexpr int ChangeType = 3;
inline constexpr int Edit = 4;
inline constexpr int QuickStart = 5;
}  // namespace RoomMode

// The `ClanID` of a room that belongs to no clan.
inline constexpr char NoClanId[] = "00000";

struct Net_primaryRoom {
    std::vector<GeneralKnowledgeTopics> GenerList;
    MafiaSenarioData MafiaSenario;
    Text roomName;
    Text ClanID;
    Text roomType;  // The game type key.
    Text GroupName;
    int Mode = RoomMode::Create;
    Text Modir = "";  // User id of the moderator.
    Text Action;
    Text Roomid;      // Chosen by the creating client.
    int numdast = 0;  // Rounds or hands.
    bool chatset = false;
    bool privateset = false;
    bool voiceset = false;
    bool duel = false;
    bool boolian = false;  // Each game gives it its own meaning.
    bool SilentAll = false;
    bool SilentMode = false;        // Newcomers from outside the clan join silenced.
    bool MembersOnlyLogin = false;  // Only clan members may sit.
    int Number = 0;                 // Each game gives it its own meaning.
    bool AutoStart = false;
    bool AiRoom = false;         // Kept filled with robots.
    int sath = 0;                // The level of the room.
    int Star = 0;                // Stars of its clan.
    int GameType = 0;            // A variant of the game.
    int PlayerGameCapacity = 0;  // Seats.
    std::optional<ZorvRoomConfig> ZorvConfig;
    std::vector<int> IntList;
    std::vector<int> IntList2;
    std::vector<bool> BoolianList;
};
PELMIX_RECORD(Net_primaryRoom, "Net_primaryRoom", GenerList, MafiaSenario, roomName, ClanID, roomType, GroupName, Mode,
              Modir, Action, Roomid, numdast, chatset, privateset, voiceset, duel, boolian, SilentAll, SilentMode,
              MembersOnlyLogin, Number, AutoStart, AiRoom, sath, Star, GameType, PlayerGameCapacity, ZorvConfig,
              IntList, IntList2, BoolianList);

}  // namespace pelmix
