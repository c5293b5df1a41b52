// A room and its members on the wire, and the requests that concern rooms.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"
#include "protocol/profile_records.h"
#include "protocol/room_settings.h"

namespace pelmix {

struct GameDescriptor;

enum class RoomStatus { Creating, InRoom, InGame, BackToRoom };
PELMIX_ENUM(RoomStatus, "RoomStatus", Creating, InRoom, InGame, BackToRoom);

// Who may use the voice or the text chat of a room.
enum class AccessLevel { None, PlayersOnly, SpectatorsOnly, PlayersAndSpectators };
PELMIX_ENUM(AccessLevel, "AccessLevel", None, PlayersOnly, SpectatorsOnly, PlayersAndSpectators);

enum class RoomActionType {
    None,
    SetSeat,
    SetReady,
    StandUp,
    ForceStandUp,
    StartGame,
    ExitGame,
    RequestCancel,
    EndGame,
    CancelRequest,
    AddToRoom,
    RemoveFromRoom,
    SilentAll,
    OpenAllMic,
    SilentUser,
    OpenUserMic,
    SetSilentMode,
    SetMembersOnlyLogin,
    ClearBlockList,
    SetAdmin,
    RemoveSpectator,
    KickSpectator,
    SetPrivate,
    SetPublic,
    KickedNoSpectator
};
PELMIX_ENUM(RoomActionType, "RoomActionType", None, SetSeat, SetReady, StandUp, ForceStandUp, StartGame, ExitGame,
            RequestCancel, EndGame, CancelRequest, AddToRoom, RemoveFromRoom, SilentAll, OpenAllMic, SilentUser,
            OpenUserMic, SetSilentMode, SetMembersOnlyLogin, ClearBlockList, SetAdmin, RemoveSpectator, KickSpectator,
            SetPrivate, SetPublic, KickedNoSpectator);

// A member's short profile; level and medal are those of the room's game.
struct MiniProfile {
    Text Name;
    Text UserId;
    int Level = 0;
    int Medal = 0;
    AccountType accountType = AccountType::Other;
};
PELMIX_RECORD(MiniProfile, "StaticProfileManager+MiniProfile", Name, UserId, Level, Medal, accountType);

// One member of one room.
struct SessionUser {
    MiniProfile Profile;
    bool IsRoomCreator = false;  // Is the moderator now.
    bool IsAdminClan = false;
    bool IsClanMember = false;
    bool IsSuperAdmin = false;
    bool IsGamer = false;           // Sat in a seat when the running game started.
    bool HasRequestedLaqv = false;  // Asked to cancel the running game.
    bool HasExitedGame = false;
    bool IsDisconnected = false;
    bool IsSpectator = false;
    int SeatIndex = -1;
    bool IsReady = false;
    AnyRecord LastGameStateCache;  // Kept for a reconnect; does not travel.

    bool IsSeated() const { return SeatIndex >= 0; }
    void StandUp() { SitInSeat(-1); }
    void SitInSeat(int seat) {
        SeatIndex = seat;
        IsReady = false;
    }
};
PELMIX_RECORD(SessionUser, "SessionUser", Profile, IsRoomCreator, IsAdminClan, IsClanMember, IsSuperAdmin, IsGamer,
              HasRequestedLaqv, HasExitedGame, IsDisconnected, IsSpectator, SeatIndex, IsReady,
              Computed<&SessionUser::IsSeated>("IsSeated"));

// The part of a room that travels: a plain value, apart from the live `ActiveRoomSession`.
struct RoomRecord {
    Text IpAddress;  // Of its voice server.
    std::uint16_t Port = 0;
    Text GameIpAddress;  // Of its shooter server.
    std::uint16_t GamePort = 0;
    Text Info;
    Net_primaryRoom room;
    RoomStatus roomStatus = RoomStatus::Creating;
    DateTime StartGameDate;
    AccessLevel VoiceChatAccessLevel = AccessLevel::None;
    AccessLevel TextChatAccessLevel = AccessLevel::None;
    std::vector<SessionUser> users;  // Players and spectators, in order of joining.
    std::vector<std::string> BanedList;
    std::vector<std::string> SilentList;
    Text ClanName = "";

    // The room's game as its server lists it; null for a type that no listed game has. It does not travel.
    const GameDescriptor* Game = nullptr;

    bool IsPrivate() const { return room.privateset; }
    bool SupportsSpectators() const;
};
PELMIX_RECORD(RoomRecord, "ActiveRoomSession", IpAddress, Port, GameIpAddress, GamePort, Info, room, roomStatus,
              StartGameDate, VoiceChatAccessLevel, TextChatAccessLevel, users, BanedList, SilentList, ClanName,
              Computed<&RoomRecord::IsPrivate>("IsPrivate"),
              Computed<&RoomRecord::SupportsSpectators>("SupportsSpectators"));

struct Net_RoomDelta {
    Text RoomId;
    std::map<int, Text> SeatChanges;
    std::map<std::string, bool> ReadyChanges;
    Text NewModir;
    std::optional<bool> SilentModeChanged;
    std::optional<bool> MembersOnlyLoginChanged;
    std::vector<SessionUser> AddedUsers;
    std::vector<std::string> RemovedUserIds;
};
PELMIX_RECORD(Net_RoomDelta, "Net_RoomDelta", RoomId, SeatChanges, ReadyChanges, NewModir, SilentModeChanged,
              MembersOnlyLoginChanged, AddedUsers, RemovedUserIds);

// The values of `Net_RoomOrGameData::Type`.
namespace RoomDataType {
inline constexpr int RoomUpdate = 0;
inline constexpr int GameData = 1;
inline constexpr int FullState = 2;  // For a reconnecting player or a new spectator.
}  // namespace RoomDataType

// The room, with or without a game's state.
struct Net_RoomOrGameData {
    int Type = RoomDataType::RoomUpdate;
    RoomRecord RoomData;
    AnyRecord GameData;
    std::optional<Net_RoomDelta> Delta;
};
PELMIX_RECORD(Net_RoomOrGameData, "Net_RoomOrGameData", Type, RoomData, GameData, Delta);

// A room action.
struct Net_UpdateRoom {
    RoomActionType ActionType = RoomActionType::None;
    Net_Profile Profile;  // The acting user, or the robot that he adds.
    Text Roomtype;
    Text roomid;
    Text UForModir;        // The target of a moderator's action.
    int PlayerNumber = 0;  // A seat.
};
PELMIX_RECORD(Net_UpdateRoom, "Net_UpdateRoom", ActionType, Profile, Roomtype, roomid, UForModir, PlayerNumber);

// Subscribes to the waiting rooms of a game ("remove" ends that); from the server, the rooms.
struct Net_getroomtoserver {
    Text userId;
    Text roomtype;
    std::vector<RoomRecord> AllSessions;
};
PELMIX_RECORD(Net_getroomtoserver, "Net_getroomtoserver", userId, roomtype, AllSessions);

// Watches a game, or follows a user into his room.
struct Net_Follow {
    Text RoomID;
    RoomRecord ActiveRoomSession;
    Text FollowTarget;
    Text SenderUserID;
};
PELMIX_RECORD(Net_Follow, "Net_Follow", RoomID, ActiveRoomSession, FollowTarget, SenderUserID);

// An invitation to a room.
struct Net_Davat {
    Text SenderName;
    Text Sender;
    Text Reciver;
    RoomRecord Session;
};
PELMIX_RECORD(Net_Davat, "Net_Davat", SenderName, Sender, Reciver, Session);

// Asks for the live games; from the server, the list and each of its entries.
struct Net_SeeData {
    AnyRecord Data;
    int Score = 0;
    Text AdminId;
    Text Type;
    Text Type2;
    Text ClanID = "";
    Text RoomID;
    std::vector<std::string> Gamers;
    std::vector<std::string> UserIDsSee;
    std::vector<std::string> BlockList;
    pelmix::Net_Profile Net_Profile;
    std::vector<pelmix::Net_Profile> Profiles;
    std::vector<Net_SeeData> Net_SeeDatas;
    AnyRecord LastSData;
    AnyRecord ChessLastSData;
    AnyRecord MafiaLastSData;
    DateTime StartGameDate;
};
PELMIX_RECORD(Net_SeeData, "Net_SeeData", Data, Score, AdminId, Type, Type2, ClanID, RoomID, Gamers, UserIDsSee,
              BlockList, Net_Profile, Profiles, Net_SeeDatas, LastSData, ChessLastSData, MafiaLastSData, StartGameDate);

// The owner account's forced removal of a room.
struct Net_ForceRemoveSession {
    Text RoomID;
    Text SenderId;
};
PELMIX_RECORD(Net_ForceRemoveSession, "Net_ForceRemoveSession", RoomID, SenderId);

// A member of a quick match.
struct AutoPlayUser {
    Text UserID;
    bool IsOK = false;  // True for a robot.
    int Level = 0;
    Net_Profile Profile;
};
PELMIX_RECORD(AutoPlayUser, "AutoPlayUser", UserID, IsOK, Level, Profile);

// Hokm's quick match: the request, and the state of the queue.
struct Net_AutoPlayData {
    int Level = 0;
    Text Type;
    Text GameType;
    Text UserID;
    Net_Profile Profile;
    int MaxUserCount = 0;
    std::vector<AutoPlayUser> AutoPlayUsers;
};
PELMIX_RECORD(Net_AutoPlayData, "Net_AutoPlayData", Level, Type, GameType, UserID, Profile, MaxUserCount,
              AutoPlayUsers);

}  // namespace pelmix
