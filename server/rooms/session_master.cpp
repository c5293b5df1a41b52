/*
 * Takes room work from the rest of the server, compares the acting user in a record with the
 * sender where the record names one, and hands the work to the room concerned, found by room id or
 * by user. Work on a room goes through RunIn to that room's own queue, while a move may run on the
 * calling thread if the room is idle. Questions about a room are answered from its published
 * summary. Periodic work runs on a separate queue, which ShutDown closes before it shuts the rooms
 * down.
 */
#include "server/rooms/session_master.h"

#include "protocol/chat_message.h"
#include "protocol/conversation_records.h"
#include "protocol/voice_records.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/ai_session_creator.h"
#include "server/rooms/auto_play_manager_server.h"
#include "server/rooms/room_actions.h"
#include "server/rooms/room_cleanup.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_finder.h"
#include "server/rooms/room_maker.h"

namespace pelmix {
namespace {

constexpr Duration FirstCleanupDelay = 10s;
constexpr Duration CleanupPeriod = 60s;
constexpr Duration BatchPeriod = 500ms;

// Queues the work on the room, if there is one.
template <class Work>
void RunIn(const RoomPtr& session, Work work) {
    // Without a room the work is dropped silently. Otherwise it may run after the caller has
    // returned, so it must own copies of the records it uses, as the lambdas passed in below do.
    if (session) session->Run([&room = *session, work = std::move(work)] { work(room); });
}

}  // namespace

// The order of the members matters. Context and Queue are built first because the units after them
// are constructed from them, and destruction runs in reverse, so the timers and the two room
// makers are gone before the queue and the tables they use.
struct SessionMaster::Units {
    Units(const RoomServices& services, RoomLayerSettings settings, Random random)
        : Context(services, std::move(settings), random),
          Queue(services.Threads),
          Cleanup(services.Time, Queue),
          Batches(services.Time, Queue),
          RobotRooms(Context, Queue),
          QuickMatch(Context, Queue) {}

    RoomContext Context;
    // For the work that belongs to no room.
    SerialQueue Queue;
    Timer Cleanup;
    Timer Batches;
    AiSessionCreator RobotRooms;
    AutoPlayManagerServer QuickMatch;
};

SessionMaster::SessionMaster(const RoomServices& services, RoomLayerSettings settings, Random random)
    : _units(std::make_unique<Units>(services, std::move(settings), random)) {
    // The first clean-up comes 10 seconds after the start, the next ones at 70, 130 seconds and so
    // on.
    _units->Cleanup.Repeat(FirstCleanupDelay, CleanupPeriod, [this] { CleanupInvalidRooms(Context().Registry); });
    if (Context().Settings.UseBatchProcessing) {
        _units->Batches.Repeat(BatchPeriod, [this] { Context().Lists.ProcessBatches(); });
    }
}

SessionMaster::~SessionMaster() {
    ShutDown();
}

void SessionMaster::ShutDown() {
    // The queue closes before the rooms are taken, so that no periodic job is still working on the
    // registry while it is emptied. The destructor calls this as well, for an owner who has not.
    _units->Queue.Close();
    for (const RoomPtr& session : Context().Registry.TakeAll()) session->ShutDown();
}

RoomContext& SessionMaster::Context() const {
    return _units->Context;
}

void SessionMaster::RoomMaker(const Net_primaryRoom& pr, const std::string& senderId) {
    MakeOrChangeRoom(Context(), pr, senderId);
}

void SessionMaster::GetRoomList(const Net_getroomtoserver& grs, const std::string& senderId) {
    if (grs.userId == senderId) Context().Lists.GetRoomList(senderId, grs.roomtype);
}

void SessionMaster::GetRunedGame(const Net_SeeData& request, const std::string& senderId) {
    if (request.Type != "sendmelist" || request.Net_Profile.UserId != senderId) return;
    Context().Lists.GetRunedGame(senderId, request.Type2);
}

void SessionMaster::FollowManager(const Net_Follow& followData, const std::string& senderId) {
    if (followData.SenderUserID == senderId) WatchOrFollow(Context(), followData);
}

void SessionMaster::RouteRoomAction(const Net_UpdateRoom& msg, const std::string& senderId) {
    RunIn(Context().Registry.GetRoom(msg.roomid),
          [msg, senderId](ActiveRoomSession& session) { ProcessUpdateRoom(session, msg, senderId); });
}

// Moves are most of the traffic, and a room is idle most of the time: so the thread that brings one usually plays it.
bool SessionMaster::RouteGameMessage(const AnyRecord& record, const std::string& senderId) {
    // True means that the record was recognised as a move, not that it was played: RouteMove may
    // still drop it because the room is gone or the player is not the sender.
    std::optional<AddressedMove> move = Context().Games.AddressMove(record);
    if (!move) return false;
    RouteMove(std::move(*move), senderId);
    return true;
}

void SessionMaster::RouteMove(AddressedMove move, const std::string& senderId) {
    const RoomPtr addressed = Context().Registry.GetRoom(move.Address.RoomId);
    if (!addressed) return;
    // The label is built before the lambda takes the move, because after that the type name could
    // no longer be read from it.
    std::string label = "move " + std::string(move.Data.TypeName());
    addressed->RunHereOrQueue(
        [&session = *addressed, move = std::move(move), senderId] {
            if (move.Address.PlayerId != senderId) return;
            if (IGameServer* game = session.GameServer()) return game->OnReceiveData(move.Data, senderId);
            // A move that arrives when no game is hosted goes to the handler for late moves if the
            // room has one; otherwise it is dropped.
            if (const auto& late = session.LateMoves()) late(move.Data, senderId);
        },
        std::move(label));
}

void SessionMaster::RouteInGameChat(const Net_GameChatMessage& gm, const std::string& senderId) {
    if (ActingUser(gm.Message) != senderId) return;
    RunIn(Context().Registry.GetRoom(gm.RoomId), [gm](ActiveRoomSession& session) { session.RouteInGameChat(gm); });
}

void SessionMaster::SpeakAndVoiceManager(const Net_Speack& net_Speack, const std::string& senderId) {
    if (net_Speack.UserID != senderId) return;
    RunIn(Context().Registry.GetRoom(net_Speack.RoomID),
          [net_Speack](ActiveRoomSession& session) { session.OnSpeak(net_Speack); });
}

void SessionMaster::AutoPlay(const Net_AutoPlayData& data, const std::string& senderId) {
    if (data.UserID == senderId) _units->QuickMatch.DataReceiver(data);
}

void SessionMaster::ForceRemoveSession(const Net_ForceRemoveSession& request, const std::string& senderId) {
    if (request.SenderId != senderId || !Context().SC.IsOwnerAccount(senderId)) return;
    RunIn(Context().Registry.GetRoom(request.RoomID),
          [](ActiveRoomSession& session) { session.CrashDump(true, "ForceRemoveSession", nullptr); });
}

void SessionMaster::ProcessUserConnection(const std::string& userId) {
    ReturnUserToGame(Context(), userId);
}

void SessionMaster::UserCleaner(const std::string& userId) {
    // The index only tells which room to ask. OnMemberDisconnected looks the user up again, since
    // he may have left by the time the work runs.
    RunIn(Context().Registry.GetRoomByUser(userId),
          [userId](ActiveRoomSession& session) { session.OnMemberDisconnected(userId); });
}

bool SessionMaster::HasLiveGameSession(const std::string& userId) const {
    const RoomPtr session = Context().Registry.GetRoomByUser(userId);
    if (!session) return false;
    // The summary is read on the calling thread without entering the room's queue, so the answer
    // can lag slightly behind the room. Only HasExitedGame is tested: a player who has merely lost
    // his connection still counts as being in the game, and so does a spectator.
    const RoomSummaryPtr summary = session->Summary();
    const RoomSummary::Member* member = summary->FindMember(userId);
    return summary->Status == RoomStatus::InGame && member && !member->HasExitedGame;
}

RoomSummaryPtr SessionMaster::GetRoom(const std::string& roomId) const {
    const RoomPtr session = Context().Registry.GetRoom(roomId);
    // Callers get the summary and not the room, whose members may be changed only from its own
    // actions.
    return session ? session->Summary() : nullptr;
}

void SessionMaster::SendMessageToRoom(const Message& message) {
    RunIn(Context().Registry.GetRoom(message.GroupId),
          [message](ActiveRoomSession& session) { session.SendMessageToRoom(message); });
}

std::string SessionMaster::GetActiveGamesStats() {
    Context().Lists.ClearSubscriptions();
    return DescribeActiveGames(Context().Registry, Context().SC.ConnectionCount());
}

void SessionMaster::ClearExitRecords() {
    Context().UserBads.Clear();
}

void SessionMaster::ReloadIpsFromFile() {
    Context().Endpoints.ReloadIpsFromFile();
}

std::optional<std::string> SessionMaster::VoiceServerAddress() {
    return Context().Endpoints.VoiceServerAddress();
}

}  // namespace pelmix
