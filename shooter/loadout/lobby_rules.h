// The lobby screens' rules: which rooms the room list shows, whether a room can be joined where it is served, and the
// room form's choices (maps, the modes a map allows, each mode's options and the default room name).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/random.h"
#include "shooter/core/game_data.h"
#include "shooter/net/master_directory.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

class ILobbyPreferences;

inline constexpr std::string_view NoRoomsText = "THERE ARE NOT ROOMS CREATED YET, CREATE ONE TO PLAY.";
inline constexpr std::string_view WrongRoomPassword = "Wrong room password";

// A room names where it is served ("rMsh" and a port "rMsp" above 0) or the master's directory knows it so.
bool HasValidJoinEndpoint(const RoomListEntry* room, const zv_MasterServerSession* directory);

// What the room list leaves out: the room this client just made while it is inside it, and on production servers every
// room that cannot be joined.
struct RoomListView {
    std::string JustCreatedRoom;
    bool InsideRoom = false;
    bool Production = false;
    const zv_MasterServerSession* Directory = nullptr;
};
// What the lobby asks of a room list, whichever list shows the rooms.
class zv_LobbyRoomListBase {
public:
    virtual ~zv_LobbyRoomListBase() = default;
    virtual void SetRoomList(const std::vector<RoomListEntry>* rooms, bool replaceEntireList,
                             const RoomListView& view) = 0;
    virtual void ClearList() = 0;
};

// The lobby's room list: the rooms it knows by name, each update kept until the room closes, hides or leaves, and the
// rows that it shows of them; with no row to show, its text says that there are no rooms.
class zv_LobbyRoomList : public zv_LobbyRoomListBase {
public:
    // Rooms with no name are passed over; an open, visible room is kept or refreshed under its name, any other one
    // leaves the list. `replaceEntireList`, or no rooms at all, forgets the rooms known before.
    void SetRoomList(const std::vector<RoomListEntry>* rooms, bool replaceEntireList,
                     const RoomListView& view) override;
    void ClearList() override;

    std::map<std::string, RoomListEntry> cachedRoomList;
    const std::vector<const RoomListEntry*>& Rows() const { return roomListHandler; }
    // Empty while rows are shown.
    const std::string& NoRoomText() const { return _noRoomText; }

private:
    // The rows shown, each a room of the cache.
    std::vector<const RoomListEntry*> roomListHandler;
    std::string _noRoomText{NoRoomsText};
};

// The room form's lists, which depend on the map and mode chosen.
struct RoomFormChoices {
    std::vector<std::string> Maps;
    std::vector<GameMode> Modes;
    std::vector<int> Players, Goals, Times, Pings;
};
RoomFormChoices RoomForm(const zv_GameData& data, const std::vector<int>& pings, int mapIndex, int modeIndex);
// "{prefix} {number}" with a number from 10 to 9998.
std::string DefaultRoomName(std::string_view prefix, Random& chance);

// The room form's map preview: the map's picture, or for a map without one its level, whose plan is drawn; and its
// name in upper case.
struct zv_ZORVRoomPreview {
    std::string MapPreview;
    std::string MapScene;
    std::string MapNameText;
    // Shows that map; none clears the preview.
    void Show(const MapInfo* map);
};

// A team-coloured graphic: the team's colour ("#rrggbb", the game data's alpha left out) and its name, upper-case
// when `toUpper`; for All, the colour and name of no team.
struct zv_GraphicTeamColor {
    Team team = Team::All;
    bool applyColor = true;
    bool applyTeamName = false;
    bool toUpper = true;
    // What the graphic shows: an empty colour or text leaves the graphic's own.
    std::string Colour(const zv_GameData& data) const;
    std::string TeamName(const zv_GameData& data) const;
};
// The two teams that a mode plays in, coloured and named; none for a one-team mode.
std::vector<zv_GraphicTeamColor> ModeTeams(GameMode mode);

// Why the player came back from his room: the ping tracker's and the idle check's kicks, which the match marked.
struct KickMarks {
    bool PingKick = false;
    bool AFKKick = false;
    bool Any() const { return PingKick || AFKKick; }
};
// The lobby's pop-ups at its start, in order: "kicked" when the room's kick left 1 under "Kick" (set back to 0), then
// "ping kick" and "afk kick" for the marks, which it clears.
std::vector<std::string> TakeKickPopups(ILobbyPreferences& store, KickMarks& marks);
bool HasKickPopups(const ILobbyPreferences& store, const KickMarks& marks);

// A typed player name: accepted unless the game data's check says it is reserved or holds markup.
bool AcceptsPlayerName(zv_GameData& data, std::string_view name);

// The level window at the lobby's start: the account's level when it is above the one that this device last showed
// for that account, which it then remembers ("zorv.level.{owner}"); nothing for a guest, nor on the account's first
// visit here, which only remembers it.
std::optional<int> NewLevelToShow(ILobbyPreferences& store, std::string_view owner, int level);

}  // namespace pelmix::shooter
