/*
 * Carries out what users ask of clans, from founding to deletion, and handles invitations to them.
 * ClanManagerInDB screens names, deals with listing and founding, and otherwise finds the clan and
 * hands the request to the method that its table names, if the sender's rank suffices. The first
 * entry of AdminList is the owner, so the order of that list matters. Changes to UserList and
 * AdminList go together with the clan index, which Join and Detach keep in step. Founding and
 * deletion are the two actions that use _state.Writes here; the others change the clan in memory.
 */
#include "server/store/services/clan_requests.h"

#include <limits>

#include "server/store/services/clan_cleanup.h"
#include "server/store/storage/document_json.h"

namespace pelmix::store {
namespace {

// Counts the owner too, as he stands in AdminList. The text of TooManyAdmins repeats the number
// and has to change with it.
constexpr std::size_t MaxAdmins = 15;
// With 19 members a clan is deleted along with its owner's place; with 20 it is handed on. The
// owner is counted as long as he is in UserList.
constexpr std::size_t MembersToOutliveOwner = 20;
constexpr char NewClanInfo[] = "Empety";

constexpr Notice UnsuitableName{"نام کلن حاوی کلمات نامناسب است. لطفا نام دیگری انتخاب کنید", 5};
constexpr Notice OwnerCannotLeave{"امکان خروج مالک نیست قبل از خروج کلن رو به ادمین دیگری واگزار کنید", 5};
constexpr Notice OnlyOwnerExpels{"فقط مالک حق اخراج کاربررا دارد", 10};
constexpr Notice InAnotherClan{"در لابی دیگری قرار دارید", 5};
constexpr Notice RequestSent{"درخواست عضویت ارسال شد", 5};
constexpr Notice NameTaken{"یک نام دیگه انتخاب کنید تکراری است", 5};
constexpr Notice TooManyAdmins{"حداکثر تعداد ادمینها 15 نفر است. نمیتوانید ادمین بیشتری اضافه کنید", 4};
constexpr Notice TargetInAnotherClan{"این کاربر در حال حاضر عضو کلن دیگری است", 5};
constexpr float JoinedNoticeSeconds = 5;

// The order is part of the meaning: ClanManagerInDB compares ranks with >=, so a higher rank may
// do all that a lower one may.
enum class Rank { Anyone, Admin, Owner };

// Ownership has no field of its own; it is the front place in AdminList. A clan without admins has
// no owner, and the check for empty must come before front().
bool IsOwner(const Model_Clan& clan, std::string_view userId) {
    return !clan.AdminList.empty() && clan.AdminList.front() == userId;
}

Rank RankOf(const Model_Clan& clan, std::string_view userId) {
    return IsOwner(clan, userId) ? Rank::Owner : HasId(clan.AdminList, userId) ? Rank::Admin : Rank::Anyone;
}

// The target must already be a member. The owner is excluded, which also lets AddOwner rely on the
// front entry staying in place.
bool CanBePromoted(const Model_Clan& clan, std::string_view userId) {
    return HasId(clan.UserList, userId) && !IsOwner(clan, userId);
}

}  // namespace

void ClanRequests::ClanManagerInDB(const Net_Clan& request) {
    // One row for each action on an existing clan: the lowest rank that may take it, and the
    // method that does.
    struct Rule {
        ClanAction Action;
        Rank Needed;
        void (ClanRequests::*Apply)(Model_Clan&, const Net_Clan&);
    };
    static constexpr Rule Rules[] = {
        {ClanAction::SendTargetClan, Rank::Anyone, &ClanRequests::SendTargetClan},
        {ClanAction::RemoveUserFromAddQuestionAndUserList, Rank::Anyone, &ClanRequests::Leave},
        {ClanAction::AddUserToClan, Rank::Admin, &ClanRequests::AcceptRequest},
        {ClanAction::AddUserToQuestionForAddToClan, Rank::Anyone, &ClanRequests::AskToJoin},
        {ClanAction::ChangeName, Rank::Admin, &ClanRequests::ChangeName},
        {ClanAction::ChangeInfo, Rank::Admin, &ClanRequests::ChangeInfo},
        {ClanAction::Kik, Rank::Anyone, &ClanRequests::Expel},  // Tells all but the owner that they may not.
        {ClanAction::ClanRemove, Rank::Owner, &ClanRequests::DeleteOrHandOn},
        {ClanAction::AddGameTime, Rank::Admin, &ClanRequests::AddGameTime},
        {ClanAction::RemoveGameTime, Rank::Admin, &ClanRequests::RemoveGameTime},
        {ClanAction::AddAdmin, Rank::Owner, &ClanRequests::AddAdmin},
        {ClanAction::RemoveAdmin, Rank::Owner, &ClanRequests::RemoveAdmin},
        {ClanAction::AddOwner, Rank::Owner, &ClanRequests::AddOwner},
    };

    const ClanAction action = request.ActionType;
    // Names are screened before the branches below, so that founding and renaming share one check.
    // A refused name ends the request here.
    if ((action == ClanAction::MakeClan || action == ClanAction::ChangeName) &&
        _state.Server.IsNameInvalid(request.Name)) {
        _state.Replies.Notify(request.Sender, UnsuitableName);
    } else if (action == ClanAction::SendClanList) {
        SendClanList(request);
    } else if (action == ClanAction::MakeClan) {
        // Founding and listing need no existing clan, so they are handled before the lookup by id.
        MakeClan(request);
    } else if (Model_Clan* clan = _state.Clans.GetClan(request.ID)) {
        // An action without a row, or a sender of too low a rank, is passed over without a reply.
        const Rule* rule = std::ranges::find(Rules, action, &Rule::Action);
        if (rule != std::end(Rules) && RankOf(*clan, request.Sender) >= rule->Needed) {
            (this->*rule->Apply)(*clan, request);
        }
    } else if (action == ClanAction::SendTargetClan && !request.ID.empty()) {
        // A page or a row that shows a clan asks for it again; without an answer it would show it for ever.
        _state.Replies.Send(Net_Clan{.ID = request.ID, .ActionType = ClanAction::ClanRemove, .Sender = request.Sender},
                            request.Sender);
    }
}

// Takes the request by value and sends it back as the reply, with the list filled in.
void ClanRequests::SendClanList(Net_Clan request) {
    // Null if the sender has no clan; then no row is marked as his.
    const Model_Clan* own = _state.Clans.GetMyClan(request.Sender);
    request.clanDataMinis.clear();
    for (const Model_Clan* clan : _state.Clans.ByWeekScore()) {
        request.clanDataMinis.push_back({.IsMyClan = clan == own,
                                         .ID = clan->ID,
                                         .Name = clan->Name,
                                         .UserCont = static_cast<int>(clan->UserList.size()),
                                         .ClanLevel = clan->ClanLevel,
                                         .Star = clan->Star,
                                         .WeekScore = clan->WeekScore,
                                         .Stability = clan->Stability});
    }
    // Copied out first, because the request is moved into the same call that needs the sender.
    const std::string sender = request.Sender;
    _state.Replies.Send(std::move(request), sender);
}

void ClanRequests::MakeClan(Net_Clan request) {
    const std::string founder = request.Sender;
    // The name must be unique among all clans, compared exactly as written.
    if (std::ranges::any_of(_state.Clans.All(), [&](const Model_Clan& clan) { return clan.Name == request.Name; })) {
        _state.Replies.Notify(founder, NameTaken);
        return;
    }
    if (_state.Clans.GetMyClan(founder)) {
        _state.Replies.Notify(founder, InAnotherClan);
        return;
    }
    // A founder belongs to his new clan, so his open requests elsewhere could no longer be
    // accepted.
    DropJoinRequests(founder);
    const std::string id = _state.DrawNumber(0, std::numeric_limits<int>::max());
    if (_state.Clans.GetClan(id)) {
        return;
    }
    // The founder is entered in both lists: as the sole admin he is the owner, and he counts as a
    // member.
    const Model_Clan& clan = _state.Clans.Add({.CrateTime = _state.Now(),
                                               .ID = id,
                                               .Name = request.Name,
                                               .Info = NewClanInfo,
                                               .AdminList = {founder},
                                               .UserList = {founder}});
    _state.Writes.UpsertToPg(Table::ClanData, ToRow(id, clan));
    request.ClanTarget = Clan{.ID = id, .Name = clan.Name, .Info = clan.Info, .AdminList = clan.AdminList};
    _state.Replies.Send(std::move(request), founder);
}

void ClanRequests::SendTargetClan(Model_Clan& clan, const Net_Clan& request) {
    // Admins come first among the members.
    std::vector<std::string> members = clan.UserList;
    // Sorts by position in AdminList. Those who are no admins all yield its end, so they come last
    // and keep their order: admins {A, B} and members {C, B, D, A} give A, B, C, D.
    std::ranges::stable_sort(members, {}, [&](const std::string& id) { return std::ranges::find(clan.AdminList, id); });

    // The reply starts as a copy of the request, so it carries the same action and id back to the
    // client.
    Net_Clan reply = request;
    reply.clanDataMinis.clear();
    reply.ClanTarget = Clan{.ClanLevel = clan.ClanLevel,
                            .ID = clan.ID,
                            .Name = clan.Name,
                            .Info = clan.Info,
                            .AdminList = clan.AdminList,
                            .BlockList = clan.BlockList,
                            .GameTimes = clan.GameTimes,
                            .ProfileList = _profiles.GetProfileList(members, "other"),
                            .AddQuestionProfileList = _profiles.GetProfileList(clan.AddQuestionUserIdList, "other")};
    _state.Replies.Send(std::move(reply), request.Sender);
}

// The owner has to pass the clan on with AddOwner, or use ClanRemove. For anybody else this also
// takes back a join request that is still open.
void ClanRequests::Leave(Model_Clan& clan, const Net_Clan& request) {
    if (IsOwner(clan, request.Sender)) {
        _state.Replies.Notify(request.Sender, OwnerCannotLeave);
    } else {
        // Both answers must be read before Detach, which empties the lists they come from. A
        // sender who was in none of them causes no messages.
        const bool wasInside = HasId(clan.UserList, request.Sender) || HasId(clan.AdminList, request.Sender);
        const bool asked = HasId(clan.AddQuestionUserIdList, request.Sender);
        Detach(clan, request.Sender);
        if (wasInside || asked) TellWhoStays(clan, request, wasInside);
    }
}

// The pages of the clan that those who stay have open are stale once somebody left it, or took back his request, which
// only its administrators see.
void ClanRequests::TellWhoStays(const Model_Clan& clan, Net_Clan request, bool toMembers) {
    // Carries just the id and the name; the details are fetched by asking again.
    request.ClanTarget = Clan{.ID = clan.ID, .Name = clan.Name};
    // A set, so that an admin who is also a member is told once.
    std::set<std::string> told(clan.AdminList.begin(), clan.AdminList.end());
    if (toMembers) told.insert(clan.UserList.begin(), clan.UserList.end());
    _state.Replies.Send(std::move(request), std::vector<std::string>(told.begin(), told.end()));
}

void ClanRequests::AcceptRequest(Model_Clan& clan, const Net_Clan& request) {
    const std::string& userId = request.UserIdForAddAndRemove;
    // Checked again at acceptance, since the user may have joined or founded another clan after he
    // asked.
    if (HasId(clan.AddQuestionUserIdList, userId) && !HasId(clan.UserList, userId) && !_state.Clans.GetMyClan(userId)) {
        Join(clan, userId);
        DropJoinRequests(userId);
        TellTheUserActedUpon(clan, request);
    }
    // Runs in both cases: a request that can no longer be granted is cleared away too, for
    // instance of a user who has since found another clan.
    RemoveAll(clan.AddQuestionUserIdList, userId);
}

// A clan's page that its user has open is stale once he was accepted, put out, promoted or demoted, and asks again
// when told.
void ClanRequests::TellTheUserActedUpon(const Model_Clan& clan, Net_Clan request) {
    // A copy, since the request is moved into the reply that goes to this user.
    const std::string userId = request.UserIdForAddAndRemove;
    if (userId.empty()) return;
    request.ClanTarget = Clan{.ID = clan.ID, .Name = clan.Name};
    _state.Replies.Send(std::move(request), userId);
}

// Users on the block list, those already waiting and members get no answer. The check against
// AddQuestionUserIdList keeps a repeated request from being listed or forwarded twice.
void ClanRequests::AskToJoin(Model_Clan& clan, const Net_Clan& request) {
    const std::string& userId = request.Sender;
    if (_state.Clans.GetMyClan(userId)) {
        _state.Replies.Notify(userId, InAnotherClan);
        return;
    }
    if (HasId(clan.BlockList, userId) || HasId(clan.AddQuestionUserIdList, userId) || HasId(clan.UserList, userId)) {
        return;
    }
    clan.AddQuestionUserIdList.push_back(userId);
    _state.Replies.Notify(userId, RequestSent);
    // The request is listed for the whole clan, but just the owner is notified of it.
    if (!clan.AdminList.empty()) {
        Net_Clan forwarded = request;
        forwarded.ClanTarget = Clan{.ID = clan.ID, .Name = clan.Name};
        _state.Replies.Send(std::move(forwarded), clan.AdminList.front());
    }
}

// The name has already passed IsNameInvalid in ClanManagerInDB.
void ClanRequests::ChangeName(Model_Clan& clan, const Net_Clan& request) {
    clan.Name = request.Name;
}

void ClanRequests::ChangeInfo(Model_Clan& clan, const Net_Clan& request) {
    clan.Info = request.Info;
}

// Refusing a join request is the same action, and counts as an expulsion.
void ClanRequests::Expel(Model_Clan& clan, const Net_Clan& request) {
    // The table lets anyone come this far, so the rank is checked here, where a refusal can be
    // explained.
    if (!IsOwner(clan, request.Sender)) {
        _state.Replies.Notify(request.Sender, OnlyOwnerExpels);
    } else if (!IsOwner(clan, request.UserIdForAddAndRemove)) {
        // The expulsion is counted and dated on the clan before the user is detached. An owner who
        // names himself changes nothing.
        clan.LastRemovePlayerTime = _state.Now();
        ++clan.NumberOfRemovePlayerInClan;
        Detach(clan, request.UserIdForAddAndRemove);
        TellTheUserActedUpon(clan, request);
    }
}

void ClanRequests::DeleteOrHandOn(Model_Clan& clan, const Net_Clan& request) {
    // The recipients are gathered before the removal, because `clan` must not be used after
    // Clans.Remove. From there on the code works with request.ID alone.
    if (clan.UserList.size() < MembersToOutliveOwner) {
        // Its members and those who asked to join have its page or its row before them.
        std::set<std::string> told(clan.UserList.begin(), clan.UserList.end());
        told.insert(clan.AdminList.begin(), clan.AdminList.end());
        told.insert(clan.AddQuestionUserIdList.begin(), clan.AddQuestionUserIdList.end());
        // The owner asked for the deletion himself and gets no news of it.
        told.erase(request.Sender);
        _state.Clans.Remove(request.ID);
        _state.Writes.DeleteFromPg(Table::ClanData, request.ID);
        if (!told.empty()) {
            Net_Clan news{.ID = request.ID, .ActionType = ClanAction::ClanRemove, .Sender = request.Sender};
            _state.Replies.Send(std::move(news), std::vector<std::string>(told.begin(), told.end()));
        }
        return;
    }
    // Once the owner is out, the next admin stands in front and so owns the clan: {O, A, B}
    // becomes {A, B}. If O was the sole admin, the first remaining member takes over.
    Detach(clan, request.Sender);
    if (clan.AdminList.empty() && !clan.UserList.empty()) {
        clan.AdminList.push_back(clan.UserList.front());
        _state.Clans.ClanIndexAdd(clan.UserList.front(), clan);
    }
}

void ClanRequests::AddGameTime(Model_Clan& clan, const Net_Clan& request) {
    // ClanPeriodicCleanup makes room once the list has reached this limit; until then a further
    // announcement is dropped without a reply.
    if (clan.GameTimes.size() < MaxGameTimes) {
        // Stored in Iran's time, which the clean-up expects when it compares days.
        clan.GameTimes.push_back(
            {.dateTime = _state.Now() + IranTimeOffset, .Text = request.Info, .SenderName = request.Name});
        _state.Replies.Send(request, request.Sender);
    }
}

void ClanRequests::RemoveGameTime(Model_Clan& clan, const Net_Clan& request) {
    // Rows have no id here, so all that carry this text go.
    std::erase_if(clan.GameTimes, [&](const GameTimeClass& row) { return row.Text == request.Info.Str(); });
}

void ClanRequests::AddAdmin(Model_Clan& clan, const Net_Clan& request) {
    const std::string& userId = request.UserIdForAddAndRemove;
    // Promoting an admin again would list him twice, so it does nothing.
    if (!CanBePromoted(clan, userId) || HasId(clan.AdminList, userId)) {
        return;
    }
    if (clan.AdminList.size() >= MaxAdmins) {
        _state.Replies.Notify(request.Sender, TooManyAdmins);
        return;
    }
    clan.AdminList.push_back(userId);
    _state.Clans.ClanIndexAdd(userId, clan);
    TellTheUserActedUpon(clan, request);
}

void ClanRequests::RemoveAdmin(Model_Clan& clan, const Net_Clan& request) {
    const std::string& userId = request.UserIdForAddAndRemove;
    if (IsOwner(clan, userId)) {
        return;
    }
    // Without this check the user would be told of a demotion that never took place.
    if (!HasId(clan.AdminList, userId)) {
        return;
    }
    RemoveAll(clan.AdminList, userId);
    // The index entry serves membership as well, so a member keeps it when he loses his admin
    // place. It goes just for an admin who was no member.
    if (!HasId(clan.UserList, userId)) {
        _state.Clans.ClanIndexRemove(userId, clan);
    }
    TellTheUserActedUpon(clan, request);
}

// The old owner stays a member, but not an admin.
void ClanRequests::AddOwner(Model_Clan& clan, const Net_Clan& request) {
    const std::string& userId = request.UserIdForAddAndRemove;
    if (CanBePromoted(clan, userId)) {
        // The new owner's old entry goes first, or he would be listed twice: with {O, A, B} and B
        // promoted, the list becomes {O, A} and then {B, A}. The front is still the old owner at
        // that point, as CanBePromoted refuses him as target.
        RemoveAll(clan.AdminList, userId);
        clan.AdminList.front() = userId;
        TellTheUserActedUpon(clan, request);
    }
}

void ClanRequests::OfferInvitation(Net_Invite invite, const std::optional<StoreRooms::Room>& room) {
    const Model_Clan* clan = _state.Clans.GetClan(invite.ClanID);
    // A moderator may invite without being an admin, but just to the clan that his room belongs
    // to.
    const bool leadsClanRoom = room && room->Modir == invite.SenderUserID && room->ClanID == invite.ClanID;
    if (!clan || !(leadsClanRoom || HasId(clan->AdminList, invite.SenderUserID))) {
        return;
    }
    const std::string target = invite.TargetUserID;
    if (_state.Clans.GetMyClan(target)) {
        _state.Replies.Notify(invite.SenderUserID, TargetInAnotherClan);
    } else if (_state.Users.HasUserId(target)) {
        // Remembered so that AcceptInvitation can tell a real offer from a made-up one. Offering
        // again leaves one entry in the set but sends the message once more.
        _pendingInvitations.emplace(clan->ID, target);
        invite.ClanName = clan->Name;
        _state.Replies.Send(std::move(invite), target);
    }
}

void ClanRequests::AcceptInvitation(const Net_Invite& invite) {
    const std::string& userId = invite.TargetUserID;
    Model_Clan* clan = _state.Clans.GetClan(invite.ClanID);
    // The erase stands last on purpose: || stops early, so the invitation is used up only when the
    // other checks have passed. It returns 0 if there was no such offer, and a used one cannot be
    // accepted twice.
    if (!clan || _state.Clans.GetMyClan(userId) || HasId(clan->UserList, userId) ||
        _pendingInvitations.erase({clan->ID, userId}) == 0) {
        return;
    }
    Join(*clan, userId);
    _state.Replies.Notify(userId, {"شما با موفقیت به کلن «" + clan->Name + "» اضافه شدید", JoinedNoticeSeconds});
}

// Does not check for duplicates; both callers make sure beforehand that the user is in no clan.
void ClanRequests::Join(Model_Clan& clan, const std::string& userId) {
    clan.UserList.push_back(userId);
    RemoveAll(clan.AddQuestionUserIdList, userId);
    _state.Clans.ClanIndexAdd(userId, clan);
}

// Clears the user from all three lists and then from the index, so that GetMyClan and the lists
// agree.
void ClanRequests::Detach(Model_Clan& clan, const std::string& userId) {
    for (auto* ids : {&clan.AddQuestionUserIdList, &clan.UserList, &clan.AdminList}) {
        RemoveAll(*ids, userId);
    }
    _state.Clans.ClanIndexRemove(userId, clan);
}

// Goes through all clans, as a user may have asked several at once.
void ClanRequests::DropJoinRequests(const std::string& userId) {
    for (Model_Clan& clan : _state.Clans.All()) {
        RemoveAll(clan.AddQuestionUserIdList, userId);
    }
}

}  // namespace pelmix::store
