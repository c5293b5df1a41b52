// A room's beginning and end. Its members, messages and game are in the `session_*.cpp` files.
#include "server/rooms/active_room_session.h"

#include <algorithm>

#include "platform/log/log_helper.h"
#include "server/rooms/room_context.h"

namespace pelmix {

ActiveRoomSession::ActiveRoomSession(RoomContext& context, Net_primaryRoom record, RoomStatus status)
    : RoomActor(context.Time, context.Threads), _context(context), _random(context.ForkRandom()) {
    room = std::move(record);
    // Reads the type from `room`, since `record` has been moved from.
    Game = context.Games.Describe(room.roomType);
    roomStatus = status;
    StartGameDate = context.Time.UtcNow();
    SetAccessLevel();
}

ActiveRoomSession::~ActiveRoomSession() = default;

Hub& ActiveRoomSession::SC() const {
    return _context.SC;
}

IRoomStore& ActiveRoomSession::Store() const {
    return _context.Store;
}

bool ActiveRoomSession::Open(Action first) {
    // Comes before the registration, because whoever finds the room in the registry reads its
    // summary without a null check.
    PublishSummary();
    // Queued before anybody else can find the room, so it stays ahead of their actions.
    Run(std::move(first));
    if (!_context.Registry.AddSession(shared_from_this())) return false;
    for (const std::string& userId : UserIdsWhere(IsPerson)) ForceRemoveUserFromOtherRooms(userId);
    StartActor();
    return true;
}

RoomSummaryPtr ActiveRoomSession::Summary() const {
    const std::lock_guard lock(_summaryMutex);
    return _summary;
}

void ActiveRoomSession::PublishSummary() {
    if (_summary && _summary->Describes(*this, _clanId)) return;
    RoomSummaryPtr summary = std::make_shared<RoomSummary>(*this, _clanId);
    const std::lock_guard lock(_summaryMutex);
    // The old summary ends up in the local pointer, which is declared before the lock and so is
    // released after the mutex is free.
    _summary.swap(summary);
}

void ActiveRoomSession::AfterAction() {
    if (_endedGame) {
        // Whatever the game began on its way out unwinds before this action lets it go; it stays for the late moves
        // until the next game starts.
        CancelTasks();
        // The game that just ended becomes `_finishedGame`, and the one it replaces is destroyed
        // in a later task of the executor. The move empties `_endedGame`, so this happens once for
        // each ended game.
        GetExecutor().Post([game = std::exchange(_finishedGame, std::move(_endedGame))] {});
    }
    // `_closing` is set only once the actor has stopped, and from then on keeps a later action
    // from asking for the close again.
    if (!ActorRunning() && !std::exchange(_closing, true)) {
        CloseAfter([this] {
            Log::Debug("[Actor {}] Actor stopped", room.Roomid.Str());
            _context.Registry.Release(*this);
        });
    }
    PublishSummary();
}

void ActiveRoomSession::OnSlowAction(std::string_view label, Duration took) {
    Log::Warning("[Room {}] A {} {} took {} ms", room.Roomid.Str(), room.roomType.Str(), label,
                 std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
}

void ActiveRoomSession::OnFailure(const char* context, const char* source, const std::exception_ptr& error) {
    LogHelper::LogException(context, error, "room=" + room.Roomid);
    // A room whose type has no descriptor is removed too.
    CrashDump(!Game || !Game->KeepsRoomOnFailure, source, error);
}

void ActiveRoomSession::OnGameFailure(const std::string& place, const std::exception_ptr& error) {
    OnFailure(place.c_str(), "Game", error);
}

void ActiveRoomSession::CrashDump(bool destroy, const char* source, const std::exception_ptr& error) {
    _context.CrashDumper.Dump(*this, error, source);
    try {
        if (destroy) RemoveSession();
    } catch (...) {
        LogHelper::LogException("[CrashDump] Failed", std::current_exception());
    }
}

bool ActiveRoomSession::TryRemoveIfEmpty() {
    // An ordinary room with only robots left is removed, while a robot room stays until its list
    // is empty.
    if (std::ranges::any_of(users, IsPerson) || (room.AiRoom && !users.empty())) return false;
    RemoveSession();
    return true;
}

void ActiveRoomSession::RemoveSession() {
    // The actor is stopped before anything is taken apart, so a second call, even from within the
    // disposal, ends here.
    if (!ActorRunning()) return;
    StopActor();
    DisposeGameServer("[RemoveSession] Dispose error");

    // The ids are gathered before the list is emptied, as the presence update and the notice at
    // the end still need them.
    const UserIds stranded = UserIdsWhere(IsPresentPerson);
    RemoveMembersIf([](const SessionUser&) { return true; });
    _context.Registry.RemoveSession(*this);
    _context.Endpoints.Release(*this);
    _context.Lists.NotifyRoomRemoved(room.Roomid, room.roomType);

    roomStatus = RoomStatus::BackToRoom;
    UpdatePresence(stranded, PelmixPlayerStatus::Online);
    NotifyRemovedFromSession(stranded);
}

void ActiveRoomSession::ShutDown() {
    // The queue is closed before the games are destroyed, because this thread is not the one that
    // runs the room's actions.
    CloseNow();
    DisposeGameServer("[RoomManager] Error disposing game");
    _endedGame.reset();
    _finishedGame.reset();
}

}  // namespace pelmix
