/*
 * Looks up a room in the registry, by room id or by the user in it, and then queues the real work
 * on that room with Run. The lookup happens on the caller's thread, while the checks on the room's
 * state happen inside the queued action, because the room may have changed by then. A user lookup
 * can also bring back a reason text, which is logged and shown to owner accounts but does not stop
 * the request.
 */
#include "server/rooms/room_finder.h"

#include "platform/log/log.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/client_version.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_texts.h"

namespace pelmix {
namespace {

constexpr float DiagnosisSeconds = 60;

// Ends without any reply if the room is private, its game is not running, or the watcher has no
// connection or no known client version. The connection is looked up here, not when the request
// came, since the watcher may have left while the action waited.
void Watch(ActiveRoomSession& session, const std::string& watcherId) {
    const ConnectionPtr watcher = session.SC().GetNclist(watcherId);
    if (session.IsPrivate() || !session.IsInGame() || !watcher || !ClientVersion(*watcher)) return;
    if (CheckVersionRequirement(session, *watcher)) session.AddToSpectator(watcher->RoomProfile());
}

// The target is checked again because he may have left the room between the registry lookup and
// this action.
void Follow(ActiveRoomSession& session, const std::string& targetId, const std::string& followerId) {
    const ConnectionPtr follower = session.SC().GetNclist(followerId);
    if (session.IsPrivate() || !session.GetUserById(targetId) || !follower) return;
    if (session.IsInGame()) return session.AddToSpectator(follower->RoomProfile());
    const Net_Follow reply{.ActiveRoomSession = session, .FollowTarget = targetId, .SenderUserID = followerId};
    session.SC().SendDatatoClient(reply, follower->nc);
}

// The order of the tests matters: the last line may read scanned because a null one has returned
// before it. With "r1" in the index, registered, and the scan finding the user in "r2", the result
// is BUG-D.
const char* IndexVerdict(const std::string& indexedId, bool isRegistered, const RoomSummaryPtr& scanned) {
    if (indexedId.empty()) return scanned ? "🚨 BUG-A: index نیست ولی در users هست!" : "🟢 NORMAL - در هیچ اتاقی نیست";
    if (!isRegistered) return "🚨 BUG-B: index dangling - اتاق پاک شده";
    if (!scanned) return "🚨 BUG-C: index هست ولی در users نیست";
    return scanned->Roomid == indexedId ? "🟢 HEALTHY - باید مرحله ۱ بیاد" : "🚨 BUG-D: index اتاق اشتباه";
}

// What the user index and the rooms say about the user, for the owner to check them against each other.
std::string DiagnoseIndex(const RoomRegistry& registry, const std::string& userId) {
    const std::string indexedId = registry.IndexedRoomId(userId);
    const bool isRegistered = registry.SessionExists(indexedId);
    // The scan does not rely on the index, which is what makes the comparison meaningful. These
    // are separate lookups, so a user who changes rooms between them can produce a mismatch for a
    // moment.
    const RoomPtr found = registry.SlowFindByScan(userId);
    const RoomSummaryPtr scanned = found ? found->Summary() : nullptr;
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    return fmt::format("{}\nhasIndex={}\nidxRoom={}\nsessInDict={}\nfoundByScan={}\ntype={}\nstatus={}\ntotalSess={}",
                       IndexVerdict(indexedId, isRegistered, scanned), flag(!indexedId.empty()),
                       indexedId.empty() ? "NULL" : indexedId, flag(isRegistered), scanned ? scanned->Roomid : "NULL",
                       scanned ? scanned->roomType : "NULL", scanned ? EnumName(scanned->Status) : "NULL",
                       registry.SessionCount());
}

}  // namespace

void WatchOrFollow(RoomContext& context, const Net_Follow& followData) {
    const std::string& sender = followData.SenderUserID;
    const std::string& target = followData.FollowTarget;
    // A room id takes precedence: if both a room and a target are given, the target is ignored.
    // The branch returns even when the room is not found, so it never turns into a follow.
    if (target.empty() || !followData.RoomID.empty()) {
        if (const RoomPtr watched = context.Registry.GetRoom(followData.RoomID)) {
            watched->Run([&session = *watched, sender] { Watch(session, sender); });
        }
        return;
    }

    const auto [found, reason] = context.Registry.FindUserSessionSafe(target);
    if (!reason.empty()) {
        Log::Warning("[FollowManager] FALLBACK for target={}: {}", target, reason);
        if (context.SC.IsOwnerAccount(sender)) {
            context.SC.SendNotice(sender, "⚠️ FOLLOW FALLBACK\n" + reason, DiagnosisSeconds);
        }
    }
    if (found) found->Run([&session = *found, target, sender] { Follow(session, target, sender); });
}

void ReturnUserToGame(RoomContext& context, const std::string& userId) {
    const bool isOwner = context.SC.IsOwnerAccount(userId);
    // Built before the lookup below, so the owner sees the index as it stood before that call.
    if (isOwner) context.SC.SendNotice(userId, DiagnoseIndex(context.Registry, userId), DiagnosisSeconds);

    const auto [found, reason] = context.Registry.FindUserSessionSafe(userId);
    if (!reason.empty()) {
        Log::Warning("[ProcessUserConnection] FALLBACK for {}: {}", userId, reason);
        if (isOwner) context.SC.SendNotice(userId, "⚠️ FALLBACK\n" + reason, DiagnosisSeconds);
    }
    if (!found) return;
    found->Run([&session = *found, userId, isOwner] {
        if (isOwner) SendNotice(session.SC(), userId, RoomTexts::ReconnectFirstStage);
        session.ReconnectToLiveGame(userId);
    });
}

}  // namespace pelmix
