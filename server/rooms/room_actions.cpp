/*
 * Passes each room request through one table that names its handler and the moment at which it is
 * allowed. A request goes on only if its action is listed, the room is in the right state, the
 * sender is connected and the request speaks for the sender himself. Seats of people who are gone
 * are freed before the handler runs, but only between games. Whether the sender has the right to
 * do it is left to the handler, which gets a `RoomRights` for that.
 */
#include "server/rooms/room_actions.h"

#include <algorithm>

#include "platform/log/log.h"
#include "protocol/game_types.h"
#include "server/connections/hub.h"
#include "server/rooms/room_request.h"

namespace pelmix {
namespace {

enum class When { Waiting, Playing, Always };

// One row for each action: the lookup takes the first match, so a second row for the same action
// would never be reached.
struct ActionRule {
    RoomActionType Action;
    When Allowed;
    void (*Handle)(const RoomRequest&);
};

// The actions that are not listed go only from the server to clients.
constexpr ActionRule Rules[] = {
    {RoomActionType::AddToRoom, When::Waiting, HandleAddToRoom},
    {RoomActionType::RemoveFromRoom, When::Waiting, HandleRemoveFromRoom},
    {RoomActionType::SetSeat, When::Waiting, HandleSetSeat},
    {RoomActionType::StandUp, When::Waiting, HandleStandUp},
    {RoomActionType::SetReady, When::Waiting, HandleSetReady},
    {RoomActionType::StartGame, When::Waiting, HandleGameStart},
    {RoomActionType::ForceStandUp, When::Waiting, HandleForceStandUp},
    {RoomActionType::SilentAll, When::Waiting, HandleSilentAll},
    {RoomActionType::OpenAllMic, When::Waiting, HandleOpenAllMic},
    {RoomActionType::SetSilentMode, When::Waiting, HandleSetSilentMode},
    {RoomActionType::SetMembersOnlyLogin, When::Waiting, HandleSetMembersOnlyLogin},
    {RoomActionType::ClearBlockList, When::Waiting, HandleClearBlockList},
    {RoomActionType::SetAdmin, When::Waiting, HandleSetAdmin},
    {RoomActionType::SilentUser, When::Always, HandleSilentSingleUser},
    {RoomActionType::OpenUserMic, When::Always, HandleSilentSingleUser},
    {RoomActionType::ExitGame, When::Playing, HandleExitGame},
    {RoomActionType::RequestCancel, When::Playing, HandleRequestCancel},
    {RoomActionType::SetPrivate, When::Playing, HandleSetPrivacy},
    {RoomActionType::SetPublic, When::Playing, HandleSetPrivacy},
    {RoomActionType::RemoveSpectator, When::Playing, HandleRemoveSpectator},
    {RoomActionType::KickSpectator, When::Playing, HandleKickSpectator},
};

// Robots are skipped, as the connection test is meant for people. Those who stand up stay in the
// room, and nothing is broadcast here.
void CleanupInvalidPlayerSlots(ActiveRoomSession& session) {
    for (SessionUser& user : session.users) {
        if (user.IsSeated() && IsPerson(user) && !session.SC().VojodDarNcList(user.Profile.UserId)) user.StandUp();
    }
}

}  // namespace

void ProcessUpdateRoom(ActiveRoomSession& session, const Net_UpdateRoom& msg, const std::string& senderId) {
    const auto rule = std::ranges::find(Rules, msg.ActionType, &ActionRule::Action);
    // Names the one moment that rules an action out. During a game that is `Waiting`, so `SetSeat`
    // is refused and `ExitGame` passes; `Always` never equals it, so `SilentUser` passes in both
    // states.
    const When forbidden = session.IsInGame() ? When::Waiting : When::Playing;
    const ConnectionPtr sender = session.SC().GetNclist(senderId);
    if (rule == std::end(Rules) || rule->Allowed == forbidden || !sender) return;

    // Adding a robot is the one request whose profile is not the sender's. Both halves are needed:
    // `AddToRoom` with another person's id is refused below and logged.
    const bool addsRobot = msg.ActionType == RoomActionType::AddToRoom && IsRobotId(msg.Profile.UserId);
    if (!addsRobot && msg.Profile.UserId != senderId) {
        return Log::Warning("[Security] کاربر {} تلاش کرد بهجای {} اکشن {} بفرستد — رد شد", senderId,
                            msg.Profile.UserId.Str(), EnumName(msg.ActionType));
    }
    // During a game a disconnected player keeps his seat, to come back to.
    if (!session.IsInGame()) CleanupInvalidPlayerSlots(session);
    // The rights are made anew for each request and after the cleanup, so they and the handler see
    // the seats as they now are.
    rule->Handle({session, msg, *sender, RoomRights(session, *sender)});
}

}  // namespace pelmix
