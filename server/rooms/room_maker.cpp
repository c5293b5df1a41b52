/*
 * Handles requests to create, quick-start, edit or retype a room. MakeOrChangeRoom checks the
 * request and picks the path. New rooms are filled with their first members before Open is called,
 * and get their endpoints and index entry in the action passed to it. Changes run on the existing
 * room's queue, where the sender's rights are checked against the room as it is then. The
 * registry's type index has to follow each change of type, since room lists are drawn from it.
 */
#include "server/rooms/room_maker.h"

#include "platform/log/log.h"
#include "protocol/game_types.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_rights.h"
#include "server/rooms/room_texts.h"

namespace pelmix {
namespace {

constexpr int LowestRobotNumber = 111'111;
constexpr int RobotNumberLimit = 999'999;

// The room is not yet open; the caller must call Open. The creator is the first in users, which
// StartGameFast relies on.
RoomPtr NewRoom(RoomContext& context, Net_primaryRoom pr, RoomStatus status, const conection& creator) {
    pr.AiRoom = false;
    const auto session = std::make_shared<ActiveRoomSession>(context, std::move(pr), status);
    session->AdoptModiratorClan();
    session->users.push_back(session->CreateSessionUser(creator.RoomProfile()));
    return session;
}

void CreateRoom(RoomContext& context, Net_primaryRoom pr, const conection& creator) {
    const RoomPtr created = NewRoom(context, std::move(pr), RoomStatus::Creating, creator);
    created->Open([&context, &session = *created] {
        context.Endpoints.SetIpAddress(session);
        // The index already says InRoom while the session's own status stays Creating until after
        // the broadcast below.
        context.Registry.TypeIndexUpdate(session.room.Roomid, session.room.roomType, RoomStatus::InRoom);
        session.UpdatePresence(session.room.Modir, PelmixPlayerStatus::InRoom);
        // The creator's client knows its own new room by this status.
        session.BroadcastRoomUpdate();
        session.roomStatus = RoomStatus::InRoom;
        // The update above went out while the room was not yet waiting, so the open lists of its game learn of it
        // only now.
        context.Lists.NotifyRoomListClients(session);
    });
}

// Draws ids until one is free in this room, so each robot must be added to users before the next
// is made.
SessionUser NumberedRobot(ActiveRoomSession& session, int seat) {
    std::string userId;
    do {
        userId = fmt::format("robot{}", session.GetRandom().Next(LowestRobotNumber, RobotNumberLimit));
    } while (session.GetUserById(userId));
    return {.Profile = {.Name = fmt::format("ربات {0}", seat), .UserId = userId}, .SeatIndex = seat, .IsReady = true};
}

// Does nothing, without a notice, if the game is unknown, does not allow robot players or has no
// server to give.
void StartGameFast(RoomContext& context, Net_primaryRoom pr, const conection& creator) {
    const GameDescriptor* described = context.Games.Describe(pr.roomType);
    if (!described || !described->RobotPlayers) return;
    std::unique_ptr<IGameServer> game = context.Games.GetGameServer(pr.roomType);
    if (!game) return;
    const RoomPtr created = NewRoom(context, std::move(pr), RoomStatus::InGame, creator);
    // Not to be used after the loop below: push_back may move the users and leave this reference
    // dangling.
    SessionUser& player = created->users.front();
    player.SeatIndex = 0;
    player.IsReady = player.IsGamer = true;
    // The creator holds seat 0, so a capacity of 4 adds robots on seats 1, 2 and 3.
    for (int seat = 1; seat < created->room.PlayerGameCapacity; ++seat) {
        created->users.push_back(NumberedRobot(*created, seat));
    }
    // The lambda is mutable because it moves the game out of its own capture.
    created->Open([&context, &session = *created, game = std::move(game)]() mutable {
        context.Endpoints.SetIpAddress(session);
        context.Registry.TypeIndexUpdate(session.room.Roomid, session.room.roomType, RoomStatus::InGame);
        session.HostGame(std::move(game));
    });
}

void ChangeRoomType(ActiveRoomSession& session, Net_primaryRoom pr) {
    RoomContext& context = session.Context();
    const bool wasClanGame = session.IsClanGame();
    // Must come before the room is overwritten, as the old type is needed to find the index entry.
    context.Registry.TypeIndexRemove(session.room.Roomid, session.room.roomType);
    pr.Mode = RoomMode::Create;
    session.room = std::move(pr);
    session.Game = context.Games.Describe(session.room.roomType);
    context.Registry.TypeIndexUpdate(session.room.Roomid, session.room.roomType, session.roomStatus);

    session.SetAccessLevel();
    context.Endpoints.SetGameIpAddress(session);
    // The clan is settled again only when the room becomes or stops being a clan game; otherwise
    // it stays as it was.
    if (session.IsClanGame() != wasClanGame) session.AdoptModiratorClan();
    for (SessionUser& user : session.users) {
        // All lose their seats, as the new game may have a different number of them.
        user.StandUp();
        if (const ConnectionPtr connection = context.SC.GetNclist(user.Profile.UserId)) {
            // Profiles are made for a particular game type. A member without a connection keeps
            // the old one.
            user.Profile = StaticProfileManager::CreateMiniProfile(connection->RoomProfile(), session.room.roomType);
        }
    }
}

// The type and silent mode stay as they are, whatever the request says; an omitted ZorvConfig is
// kept too.
void EditRoom(ActiveRoomSession& session, Net_primaryRoom pr) {
    pr.roomType = session.room.roomType;
    pr.SilentMode = session.room.SilentMode;
    if (!pr.ZorvConfig) pr.ZorvConfig = session.room.ZorvConfig;
    // Any change of capacity clears everyone's readiness. Going from 6 to 4 also makes seats 4 and
    // 5 stand up, while seats 0 to 3 stay taken.
    if (pr.PlayerGameCapacity != session.room.PlayerGameCapacity) {
        for (SessionUser& user : session.users) {
            user.IsReady = false;
            if (user.SeatIndex >= pr.PlayerGameCapacity) user.StandUp();
        }
    }
    session.room = std::move(pr);
}

// On the room's queue, since its game may have started or its moderator changed while the request waited.
void ChangeRoom(ActiveRoomSession& session, Net_primaryRoom pr, const conection& sender) {
    if (session.roomStatus != RoomStatus::InRoom) return;
    if (!RoomRights(session, sender).MayManage()) {
        return Log::Warning("[Security] کاربر {} تلاش کرد تا اتاق {} را هک کند!", sender.userid, pr.Roomid.Str());
    }
    // These are the server's to set.
    pr.Modir = session.room.Modir;
    pr.AiRoom = session.room.AiRoom;
    pr.ClanID = session.room.ClanID;
    pr.Star = session.room.Star;
    (pr.Mode == RoomMode::Edit ? EditRoom : ChangeRoomType)(session, std::move(pr));

    // Robots go before the test for emptiness, so a room left with robots alone is removed. After
    // a removal nothing more may be done with the room, hence the return.
    session.RemoveMembersIf(IsRobot);
    if (session.TryRemoveIfEmpty()) return;
    session.EnsureModirator();
    session.BroadcastRoomUpdate();
}

}  // namespace

// Drops malformed requests without a reply; a bad room name is the one refusal that is explained.
// A new room must name its sender as moderator, while for changes the rights are checked later, in
// ChangeRoom.
void MakeOrChangeRoom(RoomContext& context, Net_primaryRoom pr, const std::string& senderId) {
    const ConnectionPtr sender = context.SC.GetNclist(senderId);
    if (!sender || pr.Roomid.empty() || pr.PlayerGameCapacity < 0 || pr.PlayerGameCapacity > MaxRoomMembers) return;
    const bool isChange = pr.Mode == RoomMode::ChangeType || pr.Mode == RoomMode::Edit;
    const bool isNew = (pr.Mode == RoomMode::Create || pr.Mode == RoomMode::QuickStart) && pr.Modir == senderId;
    if (!isChange && !isNew) return;
    if (!pr.roomName.empty() && context.SC.IsNameInvalid(pr.roomName)) {
        return SendNotice(context.SC, senderId, RoomTexts::BadRoomName);
    }

    if (isNew) return (pr.Mode == RoomMode::Create ? CreateRoom : StartGameFast)(context, std::move(pr), *sender);
    if (const RoomPtr changed = context.Registry.GetRoom(pr.Roomid)) {
        // Capturing the sender's pointer keeps the connection object alive until the action has
        // run.
        changed->Run([&session = *changed, pr = std::move(pr), sender] { ChangeRoom(session, pr, *sender); });
    }
}

}  // namespace pelmix
