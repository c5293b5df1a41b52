// The room layer as the rest of the server sees it.
#pragma once

#include <memory>
#include <string>

#include "platform/async/random.h"
#include "server/rooms/game_catalog.h"
#include "server/rooms/room_services.h"
#include "server/rooms/room_summary.h"

namespace pelmix {

struct Message;
struct Net_GameChatMessage;
struct Net_Speack;
struct RoomContext;

// Any thread may call it, and no call waits for a room. `senderId` is the user of the connection that the record came
// on; a record that names another acting user is dropped.
class SessionMaster {
public:
    // Reads the endpoint files and starts the periodic work: clean-up, list batches and robot rooms.
    SessionMaster(const RoomServices& services, RoomLayerSettings settings, Random random);
    ~SessionMaster();

    // Waits for the running actions and disposes every game; later calls do nothing. Not from a room's own action.
    void ShutDown();

    // ---- Records from clients

    // Creates, edits or quick-starts a room, or changes its type.
    void RoomMaker(const Net_primaryRoom& pr, const std::string& senderId);
    void GetRoomList(const Net_getroomtoserver& grs, const std::string& senderId);
    void GetRunedGame(const Net_SeeData& request, const std::string& senderId);
    // Watches a game, or follows a user into his room.
    void FollowManager(const Net_Follow& followData, const std::string& senderId);
    void RouteRoomAction(const Net_UpdateRoom& msg, const std::string& senderId);
    // False when the record is no move of a listed game. An idle room plays the move on the calling thread, which must
    // hold no lock that a room's action takes.
    bool RouteGameMessage(const AnyRecord& record, const std::string& senderId);
    // The same for a move that has been addressed already.
    void RouteMove(AddressedMove move, const std::string& senderId);
    void RouteInGameChat(const Net_GameChatMessage& gm, const std::string& senderId);
    void SpeakAndVoiceManager(const Net_Speack& net_Speack, const std::string& senderId);
    // The quick match of the game that has one.
    void AutoPlay(const Net_AutoPlayData& data, const std::string& senderId);
    // Only for the owner account.
    void ForceRemoveSession(const Net_ForceRemoveSession& request, const std::string& senderId);

    // ---- Connections

    // After a login: brings the user back into his running game.
    void ProcessUserConnection(const std::string& userId);
    // The user's connection is gone.
    void UserCleaner(const std::string& userId);
    bool HasLiveGameSession(const std::string& userId) const;

    // ---- For the store, the features and the operator

    // Null when there is no such room.
    RoomSummaryPtr GetRoom(const std::string& roomId) const;
    // To the room `GroupId`, if `FromUserID` may write there.
    void SendMessageToRoom(const Message& message);
    // Also ends every room-list subscription.
    std::string GetActiveGamesStats();
    void ClearExitRecords();
    void ReloadIpsFromFile();
    std::optional<std::string> VoiceServerAddress();

    // The tables and the rooms themselves.
    RoomContext& Context() const;

private:
    struct Units;
    std::unique_ptr<Units> _units;
};

}  // namespace pelmix
