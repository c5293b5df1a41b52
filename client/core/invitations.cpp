/*
 * Decides whether the user is asked about, told of or moved into somebody else's room or clan.
 * Room invitations pass a filter, then a question, then a second check on acceptance; follows go
 * through similar checks without a question. Both end in TransferToNewRoom, which swaps the
 * current room for the one received. Refused rooms and clans already asked about share one set in
 * memory, which keeps the same question from coming up again.
 */
#include "client/core/invitations.h"

#include "client/core/client_code.h"
#include "client/core/page_stack.h"
#include "client/core/popups/popups.h"
#include "client/core/user_lists.h"
#include "client/core/view_stack.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "platform/ui/qt_text.h"
#include "protocol/clan_records.h"
#include "protocol/reserved_records.h"

namespace pelmix {
namespace {

constexpr float RefusalSeconds = 3;
constexpr float NewRoomNoticeSeconds = 10;
constexpr int InviteAccepted = 1;
// A player whose levels add up to the first is only told of rooms of games in which he has reached the second.
constexpr int ExperiencedTotal = 50;
constexpr int StrongLevel = 31;

}  // namespace

// A spectator counts as free to leave. A user in a game whose own entry is not found counts as
// playing.
bool Invitations::IsPlaying() const {
    const SessionUser* me = _client.MyRoomUser();
    return _client.IsInGame() && !(me && me->IsSpectator);
}

void Invitations::AskRoomInvitation(const Net_Davat& davat) {
    const std::string& roomId = davat.Session.room.Roomid;
    // A refused room, the user's own setting or a game being played silences the invitation
    // without an answer to the sender.
    if (roomId.empty() || _mamnoo.contains(roomId) || !_client.Settings.AddToGameQuestion || IsPlaying()) return;
    if (roomId == _client.MyRoom.room.Roomid && _client.Pages().IsShowing(PageType::Room)) return;
    // The dialog is answered later, so the callbacks hold copies of the invitation and the id.
    // Only a refusal through the dialog bars the room.
    _client.DialogQuestion(
        BuildDavatMessage(davat), [this, davat] { DavatOk(davat); }, [this, roomId] { _mamnoo.insert(roomId); },
        davat.Sender);
}

std::string Invitations::BuildDavatMessage(const Net_Davat& davat) const {
    const RoomRecord& session = davat.Session;
    const GameBank* game = _client.GameBankShoter(session.room.roomType);
    const bool inClan = !IsBlank(session.ClanName) && !session.room.ClanID.empty() && session.room.ClanID != NoClanId;
    // Only seated users count as ready, while the member count below takes in everybody: four
    // seated, three of them ready, and two spectators give 6 members and 3 ready.
    const auto ready =
        std::ranges::count_if(session.users, [](const auto& user) { return user.IsReady && user.IsSeated(); });

    std::string text = "🎮 " + (davat.SenderName.IsNull() ? "یک دوست" : AsTyped(davat.SenderName.Str()));
    text += " شما را به بازی " + (game ? game->Name : "یک بازی");
    text += inClan ? "\nدر کلن «" + session.ClanName + "» دعوت کرد" : " دعوت کرد";
    text += session.room.privateset ? "\n🔒 خصوصی" : "\n🌐 عمومی";
    text += fmt::format("\n👥 اعضای اتاق: {} نفر", session.users.size());
    text += fmt::format("\n✅ آماده برای بازی: {} نفر", ready);
    return text + "\n\n🎉 آیا افتخار میدید؟";
}

void Invitations::DavatOk(const Net_Davat& davat) {
    if (davat.Session.room.Roomid.empty()) {
        Log::Warning("[DavatOk] Invalid session data received");
    } else if (IsPlaying()) {
        // Asked again because a game may have started while the question stood open.
        Log::Info("[DavatOk] User entered InGame between invite and accept — aborting");
    } else if (HoldsId(davat.Session.BanedList, _client.MyId())) {
        _client.TimerWindowseOpen("شما از این اتاق اخراج شدید", RefusalSeconds);
    } else if (IsActuallyInRoom(davat.Session.room.Roomid)) {
        Log::Info("[DavatOk] Already in this room");
    } else {
        TransferToNewRoom(davat.Session);
    }
}

void Invitations::TransferToNewRoom(const RoomRecord& newSession) {
    _client.Views().HideAll(ViewLayer::Overlay);
    _client.Pages().Hide(PageType::Room);
    // A spectator's table tells its own room that he left, so it closes while that is still the current one.
    if (_client.Pages().TopIs(PageType::Game)) _client.Back();
    // Page and room copy are both filled before the page is shown, so it does not open on the
    // previous room.
    _client.WaitingRoom().SetRoomFromSession(newSession);
    _client.SetMyRoom(newSession);
    _client.BackToRoomView();
    _client.Pages().Show(PageType::Room);
}

bool Invitations::IsActuallyInRoom(const std::string& roomId) const {
    // Held copy, visible page and waiting room must all agree. A member who is looking at another
    // page gets false, so accepting an invitation brings the room page back.
    return !roomId.empty() && _client.MyRoom.room.Roomid == roomId && _client.Pages().IsShowing(PageType::Room) &&
           _client.WaitingRoom().RoomId() == roomId;
}

void Invitations::AskClanInvitation(const Net_Invite& invite) {
    // Entered before any answer, so a clan is asked about once whatever the user says; a room is
    // entered only on refusal.
    if (!_mamnoo.insert(invite.ClanID).second) return;
    Net_Invite accepted = invite;
    accepted.State = InviteAccepted;
    _client.DialogQuestion("شما به کلن «" + invite.ClanName + "» دعوت شدهاید. آیا میخواهید عضو این کلن شوید؟",
                           [this, accepted] {
                               _client.SendDataToServer(accepted);
                               // The profile changes before the events are raised, so listeners
                               // already read the new clan. The server's reply is not awaited.
                               _client.MyProfile.ClanID = accepted.ClanID;
                               _client.Events.MyProfileChanged();
                               _client.Events.ClanInvitationAccepted(accepted.ClanID.Str());
                           });
}

void Invitations::FollowStart(const Net_Follow& follow) {
    const RoomRecord& session = follow.ActiveRoomSession;
    if (session.room.Roomid.empty()) {
        Log::Warning("[FollowStart] Invalid session data received");
    } else if (IsActuallyInRoom(session.room.Roomid)) {
        Log::Info("[FollowStart] Already in this room");
    } else if (HoldsId(session.BanedList, _client.MyId())) {
        _client.TimerWindowseOpen("شما از این اتاق اخراج شدهاید", RefusalSeconds);
    } else if (!session.room.Modir.empty() && HoldsId(_client.BlockMeList, session.room.Modir)) {
        _client.TimerWindowseOpen("در لیست بلاک مدیر اتاق هستی", RefusalSeconds);
    } else {
        TransferToNewRoom(session);
    }
}

void Invitations::NotificationManagerMethod(const Net_Roomnotification& notice) {
    const GameBank* game = _client.GameBankShoter(notice.RoomType);
    // A notice that arrives while another is on show is dropped, not queued.
    if (!game || !_client.Settings.MakeRoomNotification || _client.Pop().Notification.IsActive()) return;
    if (notice.RoomID == _client.MyRoom.room.Roomid || _client.IsInGame() || _client.Pages().IsShowing(PageType::Room))
        return;
    // With a total of 60 and level 20 in this game the user is not told; with a total of 40 and
    // the same level he is.
    if (_client.TotalLevel() >= ExperiencedTotal && _client.SathShoterFull(notice.RoomType) < StrongLevel) return;

    const auto join = [this, roomId = notice.RoomID] {
        // The click may come seconds after the checks above, when a game has already begun.
        if (IsPlaying()) return;
        _client.Views().HideAll(ViewLayer::Overlay);
        _client.BackToIntro();
        _client.WaitingRoom().RemoveInRoom();
        // Only the id is set here, unlike TransferToNewRoom, which has a whole room record to fill
        // the page with.
        _client.WaitingRoom().SetRoomId(roomId);
        _client.Pages().Show(PageType::Room);
    };
    _client.NotificationMessage(
        "اتاق <color=green>" + game->Name + "</color><color=white> ساخته شد برای پیوستن کلیک کنید",
        NewRoomNoticeSeconds, join);
}

}  // namespace pelmix
