/*
 * Ties an account to the user who invited it and to the device it signs in from. An invite code is
 * looked up, checked against the refusal rules and, if none applies, recorded in both accounts;
 * the answers are queued in the outbox rather than sent at once. The device operations rely on the
 * user table to keep its indexes in step. All of it works on pointers into the table, so the
 * caller has to hold the store's lock.
 */
#include "server/store/services/account_links.h"

#include "platform/text/strings.h"
#include "platform/text/unicode.h"
#include "server/store/calendar.h"
#include "server/store/services/profiles.h"

namespace pelmix::store {
namespace {

constexpr std::size_t ShortestInviteCode = 5;
// Inclusive: a difference of 3 days still passes, 4 is refused.
constexpr int NewAccountDays = 3;

constexpr Notice InvitesAreOff{"سیستم دعوت در حال حاضر غیرفعال است", 3};
constexpr Notice NotANewUser{"حتما باید کاربر جدید باشید", 3};
constexpr Notice HasAnInviter{"کد شما قبلا ثبت شده", 3};
constexpr Notice UnknownCode{"کد دعوت نامعتبر است", 3};
constexpr Notice AlreadyRegistered{"قبلا ثبت شده", 3};
constexpr Notice CodeRegistered{"کد دعوت شما با موفقیت ثبت شد", 4};
constexpr Notice CodeWasUsed{"یک بازیکن تازه با کد دعوت شما ثبت‌نام کرد", 4};
constexpr Notice ExitIsOff{"فعلا امکان خروج از حساب فعال نیست", 10};

}  // namespace

void AccountLinks::InviteManagerInDataBase(Net_AddToDavatList req) {
    if (_state.Server.ForceFree) {
        _state.Replies.Notify(req.MyUserID, InvitesAreOff);
        return;
    }
    Account* user = _state.Users.GetUserById(req.MyUserID);
    if (!user || Utf16Length(req.DavatId) < ShortestInviteCode) {
        return;
    }
    // Spaces are taken out before the lookup, so a code typed as "AB 12 CD" is searched as
    // "AB12CD".
    req.DavatId = ReplaceAll(req.DavatId, " ", "");
    Account* inviter = _state.Users.GetUserByInviteCode(req.DavatId);
    if (const std::optional<Notice> refusal = RefusalOf(*user, inviter)) {
        _state.Replies.Notify(user->userid, *refusal);
    } else {
        LinkToInviter(*user, *inviter, std::move(req));
    }
}

// The first rule that applies decides the notice. An empty `InviterUsserid` is refused like an old
// account; only the value `NoInviter` leaves the way open. `inviter` may be null, and no refusal
// means that it is not, which `LinkToInviter` relies on.
std::optional<Notice> AccountLinks::RefusalOf(const Account& user, const Account* inviter) const {
    if (CalculateDayDifference(user.AccountCreateTime, _state.Now()) > NewAccountDays || user.InviterUsserid.empty()) {
        return NotANewUser;
    }
    if (user.InviterUsserid != NoInviter) {
        return HasAnInviter;
    }
    if (!inviter) {
        return UnknownCode;
    }
    // Catches a user who enters his own code.
    if (inviter == &user || inviter->InviteList.Contains(user.userid)) {
        return AlreadyRegistered;
    }
    return std::nullopt;
}

void AccountLinks::LinkToInviter(Account& user, Account& inviter, Net_AddToDavatList req) {
    inviter.InviteList.Add(user.userid);
    user.InviterUsserid = inviter.userid;
    _state.Users.MarkDirty(inviter);
    _state.Users.MarkDirty(user);
    // An inviter who is online has a second copy of the list in his connection's profile, which
    // must grow too.
    if (const ConnectionPtr connection = _state.Server.GetNclist(inviter.userid)) {
        connection->ChangeProfile([&](Net_Profile& profile) { profile.Myinvite.push_back(user.userid); });
    }

    // The request itself becomes the reply to the inviter. Its list is taken after the `Add`
    // above, so it includes the new user.
    req.Type = "successfully";
    req.Msg = CodeWasUsed.Text;
    req.Myinvite = inviter.InviteList.ToVector();
    _state.Replies.Notify(user.userid, CodeRegistered);
    _state.Replies.Send(std::move(req), inviter.userid);
    _state.Replies.Notify(inviter.userid, CodeWasUsed);
}

std::optional<Net_Profile> AccountLinks::RestoreAccount(const Net_userinformation& ui) {
    Account* user = _state.Users.GetUserByMobile(ui.MobileNumber);
    if (!user) {
        return std::nullopt;
    }
    // Goes through the table because the device id is a key there; setting the field directly
    // would leave the index behind.
    _state.Users.MoveToDevice(*user, ui.deviceid);
    Net_Profile profile = BasicProfile(*user);
    profile.GameCount = user->GameCount;
    profile.Medal = _medals.GetMedal(user->userid);
    return profile;
}

void AccountLinks::SetNotVerifiction(const std::string& userID) {
    if (_state.Server.ForceFree) {
        _state.Replies.Notify(userID, ExitIsOff);
        return;
    }
    _state.Users.Change(userID, [&](Account& user) {
        user.IsVerificaion = false;
        _state.Users.DetachFromDevice(user);
    });
}

}  // namespace pelmix::store
