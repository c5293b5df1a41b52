/*
 * Signs players in and creates accounts for newcomers. A login passes Admit first, then has its
 * friend and request lists tidied and its profiles built, and leaves registration and sending to a
 * delayed reply. setuserInformation takes that same path when the device already has an account;
 * otherwise it draws an id, adds and stores a new account and sends a shorter first picture. The
 * helpers change the account in place, so Admit has to run before them and MarkDirty after them.
 */
#include "server/store/services/logins.h"

#include <limits>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "protocol/notice_records.h"
#include "server/store/services/friends.h"
#include "server/store/services/levels.h"
#include "server/store/storage/document_json.h"

namespace pelmix::store {
namespace {

// User ids and invite codes both start at nine digits, so with this upper end a drawn number has
// nine digits and no leading zero.
constexpr int NineDigitsEnd = 999'999'999;
constexpr int FirstUserId = 111'111'111;
constexpr int FirstInviteCode = 100'000'000;
constexpr int FirstDefaultName = 1111;
constexpr int DefaultNamesEnd = 9999;
constexpr int UserIdDraws = 10;
constexpr int StartingBalance = 100;
constexpr std::size_t MaxWaitingMessages = 30;

// A store rating is asked for beyond both of these.
constexpr int RatingLevelSum = 1000;
constexpr double RatingAppVersion = 1.92;

constexpr char UpdateNotice[] = "نسخه جدید اومده لطفا از مایکت اًپدیت کنید";
constexpr Notice Welcome{
    "🎮 برای بازی کردن روی «دسته بازی» کلیک کنید تا اتاقهای بازی رو ببینید.\n"
    "👥 برای پیدا کردن دوستان جدید، روی بازیای که بلدید کلیک کنید؛ در منوی بازشده وارد بخش «بازیکنان برتر» بشید و با "
    "کلیک بر روی پروفایل بازیکنها، براشون درخواست دوستی ارسال کنید 🤝",
    50};

// A missing peer and an empty address both become "unknown", so the ban check and LastIp have a
// non-empty text to work with.
std::string AddressOf(const PeerPtr& peer) {
    std::string address = peer ? peer->Address() : "";
    return address.empty() ? "unknown" : address;
}

// Copies three fields and leaves the rest of the record at its defaults; a null account becomes
// nullopt.
std::optional<Net_userinformation> Summary(const Account* user) {
    if (!user) {
        return std::nullopt;
    }
    return Net_userinformation{.userid = user->userid, .IsVerificion = user->IsVerificaion, .Blocked = user->Blocked};
}

// The message id is needed because TidyRequests hands it to the client as the profile's MsgID.
bool IsAnswerableRequest(const Net_FriendMsg& message) {
    return message.msgType == FriendRequestType && !message.MsgId.empty();
}

// Every signed-in player can talk, in the shooter's own matches as well, not only once a room gave him a server.
AnyRecord WithVoiceServer(Net_DataConnection data, StoreRooms& rooms) {
    constexpr int VoiceServerMode = 2;
    // Without a voice server address the list goes out as it came in.
    if (std::optional<std::string> voice = rooms.VoiceServerAddress()) {
        data.ipManagerClassesList.push_back({.Mode = VoiceServerMode, .IpAddress = std::move(*voice)});
    }
    return AnyRecord(std::move(data));
}

}  // namespace

// The id is checked but not reserved. The caller still has to add the account, and
// setuserInformation treats a null from TryAdd as a failure.
std::optional<std::string> DrawFreeUserId(StoreState& state) {
    for (int draw = 0; draw < UserIdDraws; ++draw) {
        if (std::string userid = state.DrawNumber(FirstUserId, NineDigitsEnd); !state.Users.HasUserId(userid)) {
            return userid;
        }
    }
    return std::nullopt;
}

std::optional<Net_userinformation> Logins::getuserInformation(const Net_userinformation& ui) {
    return Summary(_state.Users.GetUserByDeviceId(ui.deviceid));
}

std::optional<Net_userinformation> Logins::getuserInformationByMobile(const Net_userinformation& ui) {
    return Summary(_state.Users.GetUserByMobile(ui.MobileNumber));
}

// Uses the same lookup as a login with SerchByMobile, so both find the same account as long as the
// table does not change in between.
std::optional<Net_userinformation> Logins::getuserInformationByDiviceIDOrMobile(const Net_userinformation& ui) {
    return Summary(_state.Users.GetUserByMobileOrDevice(ui.MobileNumber, ui.deviceid));
}

// With SerchByMobile the account is looked up by the number or device in `ui` and `userID` is
// ignored; without it, `userID` alone decides.
void Logins::getuserinformationandconnet(const Net_userinformation& ui, const PeerPtr& nc, std::string_view userID,
                                         bool SerchByMobile) {
    UserTable& users = _state.Users;
    Account* user =
        SerchByMobile ? users.GetUserByMobileOrDevice(ui.MobileNumber, ui.deviceid) : users.GetUserById(userID);
    // Past this point `user` is not null, and on the mobile path `ui.MobileNumber` is not empty.
    if (!Admit(user, ui, nc, SerchByMobile)) {
        return;
    }
    // Ties number, device and account together: an account found by its device gets the number,
    // and one found by its number moves to the new device.
    if (SerchByMobile) {
        user->IsVerificaion = true;
        users.SetMobileNumber(*user, ui.MobileNumber);
        users.MoveToDevice(*user, ui.deviceid);
    }
    // Has to come before the profiles are built, since they copy the invite code.
    if (user->MyInviteCode.empty()) {
        users.SetInviteCode(*user, _state.DrawNumber(FirstInviteCode, NineDigitsEnd));
    }
    _groups.AddToAbadiGroup(user->userid);

    // TidyFriends runs here, before MakeConnection copies the friend list, so the connection
    // starts with the trimmed one.
    Net_DataConnection data{
        .UserID = user->userid, .Profile = TidyFriends(*user), .BlackMeList = user->BlockMeList.ToVector()};
    data.Profile.push_back(LoginProfile(*user, ui));
    // `back()` is the login profile just added. Appending the requests first would give the
    // connection somebody else's profile.
    const ConnectionPtr connection = MakeConnection(*user, data.Profile.back(), ui, nc);
    std::ranges::move(TidyRequests(*user), std::back_inserter(data.Profile));
    // Runs once the list is complete, because GetProfileList leaves the medals out.
    _medals.CalculateMedalsForProfiles(data.Profile);
    std::ranges::for_each(data.Profile, SanitizeProfile);
    user->LastIp = AddressOf(nc);
    user->Lastjoin = _state.Now();
    // Covers the fields that the helpers above changed without marking the account themselves: the
    // friend list, the waiting messages and the rating flag.
    users.MarkDirty(*user);

    _state.Replies.Later([&hub = _state.Server, &rooms = _state.Rooms, connection, data = std::move(data)]() mutable {
        // A refused registration ends the reply here, with no status change, no data and no room
        // processing.
        if (!hub.RegisterConnection(connection)) {
            return;
        }
        // A player with a live game session keeps his present status instead of being set to
        // Online.
        if (!rooms.HasLiveGameSession(connection->userid)) {
            hub.UpdatePlayerStatus(connection->userid, PelmixPlayerStatus::Online);
        }
        hub.SendDatatoClient(WithVoiceServer(std::move(data), rooms), connection->nc);
        rooms.ProcessUserConnection(connection->userid);
    });
}

// Decided before anything is registered: a refused login must neither gain rights nor push out the real user.
bool Logins::Admit(Account* user, const Net_userinformation& ui, const PeerPtr& nc, bool SerchByMobile) {
    // A banned address gets no answer, while the refusals below each send one.
    if (_state.BannedIps.contains(AddressOf(nc))) {
        return false;
    }
    // A missing account and a blocked one get the same notice, so the client cannot tell them
    // apart.
    if (!user || user->Blocked) {
        _state.Replies.Send(Net_AppUpdate{.Url = _state.Settings.StorePageUrl, .Msg = UpdateNotice}, nc);
        return false;
    }
    // The mobile path needs a number in the request. The other path needs an account that is
    // already verified and has a number stored.
    if (SerchByMobile ? !ui.MobileNumber.empty() : user->IsVerificaion && !user->MobileNumber.empty()) {
        return true;
    }
    // An account marked verified but without a number loses the mark here and is saved. One that
    // was not verified stays as it is, so nothing is marked dirty.
    if (!SerchByMobile && std::exchange(user->IsVerificaion, false)) {
        _state.Users.MarkDirty(*user);
    }
    _state.Replies.Send(Net_loginManager{.type = "no"}, nc);
    return false;
}

// The profiles of the mutual friends. The others leave the list, and so do those beyond its limit, who are shown this
// one last time.
std::vector<Net_Profile> Logins::TidyFriends(Account& user) {
    // Passing the user's own id makes GetProfileList skip those who do not have him as a friend,
    // along with ids that have no account.
    std::vector<Net_Profile> friends = _profiles.GetProfileList(user.FriendList.ToVector(), "friend", user.userid);
    std::unordered_set<std::string_view> kept;
    for (const Net_Profile& profile : friends) {
        kept.insert(profile.UserId);
    }
    // Owner accounts have no limit on their friend list.
    if (!_state.Server.IsOwnerAccount(user.userid)) {
        for (const std::string& userId : RemoveOldFriend(friends)) {
            kept.erase(userId);
        }
    }
    // `kept` holds views into the ids inside `friends`, so those profiles must stay in place until
    // this call is done.
    user.FriendList.RemoveIf([&](std::string_view userId) { return !kept.contains(userId); });
    return friends;
}

Net_Profile Logins::LoginProfile(Account& user, const Net_userinformation& ui) {
    Net_Profile profile = _profiles.OwnProfile(user);
    profile.NumberADDok = user.Mojodi;
    // Replaces the name in the outgoing copy by the bare word, which drops any markup around it.
    // The stored name is unchanged.
    if (Contains(user.Name, SizeTag)) {
        profile.Name = SizeTag;
    }
    // Both limits must be exceeded: a level sum of 1001 with version 1.93 asks, while 1000 or 1.92
    // does not. A version that cannot be parsed counts as 0. The flag set below makes this happen
    // once per account.
    if (!user.SendedMyketRating && IntListJam(user.Sath) > RatingLevelSum &&
        ParseDouble(ui.AppVersion).value_or(0) > RatingAppVersion) {
        profile.OpenCommentAndLike = true;
        user.SendedMyketRating = true;
    }
    return profile;
}

// The profiles of the users whom he has blocked and of those who ask for his friendship. Requests of accounts that are
// gone leave the waiting list.
std::vector<Net_Profile> Logins::TidyRequests(Account& user) {
    std::vector<Net_FriendMsg>& waiting = user.ListMsgwaite;
    std::erase_if(waiting, [](const Net_FriendMsg& message) { return message.msgType.empty(); });
    // The list is emptied, not cut to size: 30 messages stay, but 31 leave none. Messages without
    // a type were dropped first and do not count.
    if (waiting.size() > MaxWaitingMessages) {
        waiting.clear();
    }
    // Only answerable requests are tested for their sender; other kinds of message stay even when
    // his account is gone.
    std::erase_if(waiting, [&](const Net_FriendMsg& message) {
        return IsAnswerableRequest(message) && !_state.Users.HasUserId(message.Sender);
    });

    std::vector<Net_Profile> others = _profiles.GetProfileList(user.BlockList.ToVector(), "block");
    for (const Net_FriendMsg& request : waiting | std::views::filter(IsAnswerableRequest)) {
        // One profile per user: a requester who is also blocked keeps his "block" profile, and a
        // second request from the same sender is not shown.
        if (std::ranges::find(others, request.Sender, &Net_Profile::UserId) == others.end()) {
            // `front()` needs a non-empty result. It gets one because requests from senders
            // without an account were erased above.
            others.push_back(_profiles.GetProfileList({request.Sender}, FriendRequestType).front());
            others.back().MsgID = request.MsgId;
        }
    }
    return others;
}

// Returns 0 for a banned address or when no account could be added, otherwise 1. For a known
// device, 1 means that the login was tried, not that Admit let it through.
int Logins::setuserInformation(const Net_userinformation& ui, const PeerPtr& nc) {
    if (_state.BannedIps.contains(AddressOf(nc))) {
        return 0;
    }
    if (const Account* existing = _state.Users.GetUserByDeviceId(ui.deviceid)) {
        getuserinformationandconnet(ui, nc, existing->userid, false);
        return 1;
    }
    const std::optional<std::string> userid = DrawFreeUserId(_state);
    // Null both when no free id was drawn and when the table did not take the account, so one test
    // below covers the two.
    const Account* user = userid ? _state.Users.TryAdd(NewAccount(*userid, ui, nc)) : nullptr;
    if (!user) {
        return 0;
    }
    // A new account is handed over for writing at once, where a login just marks the account
    // dirty.
    _state.Writes.UpsertToPg(Table::Userinformation, ToRow(user->userid, *user));
    _groups.AddToAbadiGroup(user->userid);

    // A newcomer is shown the showpiece games this once; his stored favourites are the usual ones.
    Net_Profile profile{.MyInviteID = user->MyInviteCode,
                        .Type = "my",
                        .Name = user->Name,
                        .UserId = user->userid,
                        .Status = PelmixPlayerStatus::Online,
                        .ServerCurrentTime = _state.Now(),
                        .NumberADDok = user->Mojodi,
                        .FavoritesGame = _state.Settings.NewcomerFavourites};
    // Gets a copy of `profile`, because the second reply below moves the original away.
    _state.Replies.Later([&hub = _state.Server, connection = MakeConnection(*user, profile, ui, nc)] {
        if (hub.RegisterConnection(connection)) {
            hub.UpdatePlayerStatus(connection->userid, PelmixPlayerStatus::Online);
        }
    });
    _state.Replies.Later(
        [&hub = _state.Server, &rooms = _state.Rooms, nc,
         data = Net_DataConnection{.UserID = user->userid, .Profile = {std::move(profile)}}]() mutable {
            hub.SendDatatoClient(WithVoiceServer(std::move(data), rooms), nc);
        });
    _notices.SendSoon(user->userid, Welcome);
    return 1;
}

// Builds the account without adding it to any table. It starts out verified, with a drawn number
// for its name.
Account Logins::NewAccount(std::string userid, const Net_userinformation& ui, const PeerPtr& nc) {
    Account user{.IsVerificaion = true,
                 .NewUser = true,
                 .Mojodi = StartingBalance,
                 .DeviceModel = ui.DeviceModel,
                 .LastIp = AddressOf(nc),
                 .MobileNumber = ui.MobileNumber,
                 .userid = std::move(userid),
                 .Name = _state.DrawNumber(FirstDefaultName, DefaultNamesEnd),
                 .MyInviteCode = _state.DrawNumber(FirstInviteCode, NineDigitsEnd),
                 .InviterUsserid = NoInviter,
                 .deviceid = ui.deviceid,
                 .Lastjoin = _state.Now(),
                 .AccountCreateTime = _state.Now()};
    HoldFavourites(user, _state.Settings.StoredFavourites);
    // That store's builds verify no phone, and an account without a number could never log in again.
    if (ui.storeType == StoreType::GooglePlay) {
        user.StoreType = StoreType::GooglePlay;
        // Gives Admit the non-empty stored number that it asks for at the next login by user id.
        user.MobileNumber = _state.DrawNumber(0, std::numeric_limits<int>::max());
    }
    return user;
}

// Takes the friends as a copied list, so tidy the account's list before calling this.
ConnectionPtr Logins::MakeConnection(const Account& user, Net_Profile profile, const Net_userinformation& ui,
                                     const PeerPtr& nc) {
    return std::make_shared<conection>(nc, std::move(profile), user.FriendList.ToVector(), ui.AppVersion,
                                       user.AccountCreateTime, _state.Now());
}

}  // namespace pelmix::store
