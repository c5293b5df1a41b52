// The shooter's clans on the account server. Each command names one change; the server applies it to its own record
// by the rights of the token's account in the clan, and answers with the clan as it now stands. A client never sends
// a role list, a member list or a score.
#include <algorithm>
#include <cctype>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/accounts/nick_rules.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

// The kind of each clan's document. Loads, saves and deletes must all use the same one, or a clan
// is not found again at the next start.
constexpr const char* ClanKind = "clan";

// Letters, digits and blanks only: a name or tag that no list, record or rich text can misread.
// Letters, digits, blanks and ( ) . ' _ # @ ! ~ [ ], within 300 bytes.
bool IsClanDescription(std::string_view text) {
    // An empty description passes. "|", commas and line breaks do not, which lets the description
    // stand last in ClanAnswer's line. The cast to unsigned char is needed because isalnum is
    // undefined for negative values.
    return text.size() <= 300 && std::ranges::all_of(text, [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) ||
                      std::string_view(" ().'_#@!~[]").find(c) != std::string_view::npos;
           });
}

// The limit counts bytes. A text that Trim would shorten is refused, so that "Red Fox" passes and
// " Red Fox" does not. "|" and "," are kept out because the answers separate their fields with
// them.
bool IsClanText(std::string_view text, size_t limit) {
    return !text.empty() && text.size() <= limit && Trim(text).size() == text.size() &&
           std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ' '; });
}

// Both the stored document and an entry of the best clans' list that clients get. The names of the
// fields must stay those that ClanFrom reads, or clans already stored lose the value at the next
// load.
JsonValue ClanJson(const ShooterAccountsServer::StoredClan& clan) {
    JsonValue::Elements members;
    for (const auto& member : clan.Members) {
        members.push_back(JsonValue::Object({{"id", member.Id}, {"role", member.Role}}));
    }
    JsonValue::Elements requests;
    for (const int64_t id : clan.JoinRequests) requests.emplace_back(id);
    return JsonValue::Object({{"id", clan.ID},
                              {"name", clan.Name},
                              {"tag", clan.Tag},
                              {"score", clan.Score},
                              {"date", clan.Date},
                              {"description", clan.Description},
                              {"allCanInvite", clan.AllCanInvite},
                              {"public", clan.isPublic},
                              {"tagColor", clan.TagColor},
                              {"members", JsonValue::List(std::move(members))},
                              {"joinRequests", JsonValue::List(std::move(requests))}});
}

// The reverse of ClanJson. A document without one of the two flags reads as open to invitations
// and public, like a fresh StoredClan, and one without a list gets an empty list.
ShooterAccountsServer::StoredClan ClanFrom(const JsonValue& json) {
    ShooterAccountsServer::StoredClan clan{.ID = json["id"].AsInt(),
                                           .Name = json["name"].AsString(),
                                           .Tag = json["tag"].AsString(),
                                           .Score = json["score"].AsInt(),
                                           .Date = json["date"].AsString(),
                                           .Description = json["description"].AsString(),
                                           .AllCanInvite = json["allCanInvite"].AsBool(true),
                                           .isPublic = json["public"].AsBool(true),
                                           .TagColor = static_cast<int>(json["tagColor"].AsInt())};
    if (json["members"].IsList()) {
        for (const JsonValue& member : json["members"].AsList()) {
            clan.Members.push_back({member["id"].AsInt(), static_cast<int>(member["role"].AsInt())});
        }
    }
    if (json["joinRequests"].IsList()) {
        for (const JsonValue& id : json["joinRequests"].AsList()) clan.JoinRequests.push_back(id.AsInt());
    }
    return clan;
}

// "12-2,40-0,": each member's id and role.
std::string MembersText(const ShooterAccountsServer::StoredClan& clan) {
    std::string text;
    for (const auto& member : clan.Members) text += std::to_string(member.Id) + "-" + std::to_string(member.Role) + ",";
    return text;
}

}  // namespace

// Clans are keyed by the id inside the document, which is written from the same number as the
// document's own id.
void ShooterAccountsServer::LoadClans() {
    for (const auto& [id, json] : _store.LoadAll(ClanKind)) {
        StoredClan clan = ClanFrom(JsonValue::Parse(json));
        _clans[clan.ID] = std::move(clan);
    }
}

// Works on a copy and changes nothing itself: LeaveClanDocuments turns the result into what is to
// be stored, and ApplyLeftClan puts it into `_clans`. Each works it out anew, so the account's
// clan id and the clan must not change between the two calls.
std::optional<ShooterAccountsServer::StoredClan> ShooterAccountsServer::ClanAfterLeaving(
    const ShooterAccount& account) const {
    const auto found = _clans.find(account.Clan);
    // A clan id that no standing clan has counts as being in no clan.
    if (account.Clan < 0 || found == _clans.end()) return std::nullopt;
    StoredClan clan = found->second;
    const int leader = _settings.Content.Clans.Roles - 1;
    const auto member = std::ranges::find_if(clan.Members, [&](const ClanMember& m) { return m.Id == account.Id; });
    // The account names the clan but is not among its members: there is nobody to take out, and
    // the clan comes back as it is.
    if (member == clan.Members.end()) return clan;
    // Read before the erase, which makes the iterator invalid.
    const bool wasLeader = member->Role == leader;
    clan.Members.erase(member);
    // With three roles, when the leader leaves 12-0, 40-1 and 41-1 behind, 40 gets role 2: new
    // members are added at the end, and max_element gives the first of equals. The check for an
    // empty list is needed because max_element would then give the end, which must not be written
    // to.
    if (wasLeader && !clan.Members.empty()) {
        // The member of the highest role, the longest in the clan among equals, leads it on.
        std::ranges::max_element(clan.Members, {}, [](const ClanMember& m) { return m.Role; })->Role = leader;
    }
    std::erase(clan.JoinRequests, account.Id);
    return clan;
}

// Has to be called before ApplyLeftClan. Once that has erased a clan left empty, nothing is found
// here, no deletion comes back, and the stored clan would return at the next start.
std::vector<AccountDocument> ShooterAccountsServer::LeaveClanDocuments(const ShooterAccount& account) const {
    const std::optional<StoredClan> clan = ClanAfterLeaving(account);
    if (!clan) return {};
    if (clan->Members.empty()) return {{ClanKind, std::to_string(clan->ID), std::nullopt}};
    return {{ClanKind, std::to_string(clan->ID), ClanJson(*clan).ToString()}};
}

// The account passed in must still hold its old clan id. With -1 there, no clan is found and the
// member stays in the list.
void ShooterAccountsServer::ApplyLeftClan(const ShooterAccount& account) {
    std::optional<StoredClan> clan = ClanAfterLeaving(account);
    if (!clan) return;
    if (clan->Members.empty()) {
        _clans.erase(clan->ID);
    } else {
        _clans[clan->ID] = std::move(*clan);
    }
}

// Stores first and changes `_clans` afterwards: when the store throws, memory still matches the
// database. The documents in `more` share the clan's transaction.
void ShooterAccountsServer::SaveClan(const StoredClan& clan, std::vector<AccountDocument> more) {
    more.push_back({ClanKind, std::to_string(clan.ID), ClanJson(clan).ToString()});
    _store.Save(more);
    _clans[clan.ID] = clan;
}

// A clan 7 with 250 points answers "yes|Red Fox|12-2,40-0,|FOX|1,0,3|250|7|", then its date and
// description. The three settings are whether all can invite, whether it is public, and the
// colour's index. An index outside the content's list, as when the list has become shorter since,
// is sent as 0.
HttpResponse ShooterAccountsServer::ClanAnswer(const StoredClan& clan) const {
    // yes|name|members|tag|settings, then what the screens show beside it; the description, last, holds no "|".
    const int color = clan.TagColor >= 0 && clan.TagColor < static_cast<int>(_settings.Content.Clans.TagColors.size())
                          ? clan.TagColor
                          : 0;
    return Text(200, fmt::format("yes|{}|{}|{}|{},{},{}|{}|{}|{}|{}", clan.Name, MembersText(clan), clan.Tag,
                                 clan.AllCanInvite ? 1 : 0, clan.isPublic ? 1 : 0, color, clan.Score, clan.ID,
                                 clan.Date, clan.Description));
}

std::optional<std::pair<std::string, std::string>> ShooterAccountsServer::ClanTagOf(
    const ShooterAccount& account) const {
    const auto clan = _clans.find(account.Clan);
    if (account.Clan < 0 || clan == _clans.end()) return std::nullopt;
    const auto& colors = _settings.Content.Clans.TagColors;
    const int index = clan->second.TagColor;
    // A colour out of the list is white.
    std::string color = index >= 0 && index < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(index)]
                                                                              : std::string("#FFFFFFFF");
    // Nine characters are "#RRGGBBAA", and the last two are cut: "#FF8800CC" becomes "#FF8800". A
    // colour of another length goes out unchanged.
    if (color.size() == 9) color.resize(7);
    return std::pair{clan->second.Tag, color};
}

// Adds the clan's document to `more` instead of storing it, so that the caller can put it into one
// transaction with its own changes. A score of zero or less, or a clan that no longer stands, adds
// nothing.
void ShooterAccountsServer::AddClanScore(int64_t clanId, int64_t score, std::vector<AccountDocument>& more) {
    const auto clan = _clans.find(clanId);
    if (clan == _clans.end() || score <= 0) return;
    StoredClan changed = clan->second;
    changed.Score = SaturatingAdd(changed.Score, score);
    more.push_back({ClanKind, std::to_string(changed.ID), ClanJson(changed).ToString()});
    clan->second = std::move(changed);
}

// The order of the branches carries the rights. Commands before the lookup of `target` need no
// clan to act on, "12" and "10" need one but no membership, and whatever follows the check of
// `own` is for members. A new command belongs where the checks it needs have already run. Fields
// change meaning with the command: "clanID" is a name for "3" and "9", and "userID" is a nick for
// "5".
HttpResponse ShooterAccountsServer::Clan(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (IsBanned(*caller)) return Refused(403, "The account is banned.");
    const AccountsContent::ClanRules& rules = _settings.Content.Clans;
    // Roles count from 0. With three of them, 0 is a plain member, 1 the officer (`tier2`) and 2
    // the leader.
    const int leader = rules.Roles - 1;
    const int tier2 = std::max(0, rules.Roles - 2);
    const std::string type = Field(form, "type");
    const std::optional<int64_t> clanField = ParseInt(Field(form, "clanID"));
    // Gives the record in `_clans` itself. Commands change a copy of it, never the record through
    // this pointer.
    const auto findClan = [&](int64_t id) -> StoredClan* {
        const auto found = _clans.find(id);
        return found == _clans.end() ? nullptr : &found->second;
    };
    const auto roleIn = [](const StoredClan& clan, int64_t user) -> std::optional<int> {
        for (const auto& member : clan.Members) {
            if (member.Id == user) return member.Role;
        }
        return std::nullopt;
    };

    // The ten clans with the highest scores. Pointers are sorted, so no clan is copied, and the
    // order among equal scores is not fixed.
    if (type == "0") {
        std::vector<const StoredClan*> top;
        for (const auto& [id, clan] : _clans) top.push_back(&clan);
        std::ranges::sort(top, [](const StoredClan* a, const StoredClan* b) { return a->Score > b->Score; });
        JsonValue::Elements list;
        for (size_t i = 0; i < top.size() && i < 10; ++i) list.push_back(ClanJson(*top[i]));
        return {.Status = 200, .Body = JsonValue::List(std::move(list)).ToString(), .ContentType = "application/json"};
    }
    // "1" shows the caller's own clan, "4" one by its id and "9" one by its name, in any case of
    // letters. An id that is missing becomes -1, which no clan made here has, and the answer is
    // "no".
    if (type == "1" || type == "4" || type == "9") {
        const StoredClan* clan = nullptr;
        if (type == "9") {
            for (const auto& [id, candidate] : _clans) {
                if (ToLower(candidate.Name) == ToLower(Field(form, "clanID"))) clan = &candidate;
            }
        } else {
            clan = findClan(type == "1" ? caller->Clan : clanField.value_or(-1));
        }
        return clan ? ClanAnswer(*clan) : Text(200, "no");
    }
    if (type == "19") {
        // The caller's invitations, of clans that still stand: "yes|name,score,id|...".
        std::string rows;
        // The list is kept as "3,8,". Pieces that are no number and clans that have ended are
        // passed over, and when no row is left the answer is an empty 204.
        for (const std::string& id : Split(caller->ClanInvitations, ",")) {
            const auto number = ParseInt(id);
            if (const StoredClan* clan = number ? findClan(*number) : nullptr) {
                rows += fmt::format("|{},{},{}", clan->Name, clan->Score, clan->ID);
            }
        }
        return rows.empty() ? Text(204, "") : Text(200, "yes" + rows);
    }
    if (type == "11") {
        // Turning an invitation down: the one named, whatever list is sent.
        ShooterAccount account = *caller;
        std::vector<std::string> kept;
        for (const std::string& id : Split(account.ClanInvitations, ",")) {
            if (!id.empty() && id != Field(form, "clanID")) kept.push_back(id);
        }
        // "3,8," without 3 becomes "8,". The comma at the end must stay, because a new invitation
        // is simply appended: without it, 8 and then 9 would read as 89.
        account.ClanInvitations = kept.empty() ? "" : Join(kept, ",") + ",";
        Commit(account);
        return Text(200, "done");
    }
    if (type == "3") {
        // An account whose clan has ended still holds its id, so the clan is looked up too.
        // Otherwise its former members could never make a new one.
        if (caller->Clan >= 0 && findClan(caller->Clan)) return Refused(409, "You are in a clan already.");
        const std::string name = Field(form, "clanID");
        const std::string tag = Field(form, "clanTag");
        if (!IsClanText(name, rules.NameLimit)) return Refused(400, "The clan's name is not allowed.");
        if (!IsClanText(tag, rules.TagLimit) || tag.find(' ') != std::string::npos) {
            return Refused(400, "The clan's tag is not allowed.");
        }
        // Names and tags are compared in lower case: where "Red" stands, "RED" is taken.
        for (const auto& [id, clan] : _clans) {
            if (ToLower(clan.Name) == ToLower(name)) return Refused(409, "The clan's name is taken.");
            if (ToLower(clan.Tag) == ToLower(tag)) return Refused(409, "The clan's tag is taken.");
        }
        if (!IsClanDescription(Field(form, "desc"))) return Refused(400, "The description is not allowed.");
        const std::vector<std::string> settings = Split(Field(form, "settings"), ",");
        // A setting that is missing reads as 0. "1,0,2" lets all members invite, keeps the clan
        // from being public and takes colour 2, while an empty text turns both flags off and takes
        // colour 0.
        const auto setting = [&](size_t at) { return at < settings.size() ? ParseInt(settings[at]).value_or(0) : 0; };
        ShooterAccount account = *caller;
        std::vector<int64_t> balances = LoginBalances(account.Coins, _settings.Content.Catalogue.Coins.size());
        const ZORVCoin* coin = _settings.Content.Catalogue.Coin(rules.CreationCoin);
        const int64_t price = coin ? coin->DoConversion(rules.CreationPrice) : rules.CreationPrice;
        // Used as an index below, so a negative coin type becomes 0. One past the balances is
        // refused as too few coins, before anything is read there.
        const size_t paying = static_cast<size_t>(std::max(0, rules.CreationCoin));
        if (paying >= balances.size() || balances[paying] < price) return Refused(402, "Not enough coins.");
        balances[paying] -= price;
        account.Coins = CoinsText(balances);
        StoredClan clan{.ID = _clans.empty() ? 1 : _clans.rbegin()->first + 1,
                        .Name = name,
                        .Tag = tag,
                        .Date = TodayText(_clock),
                        .Description = Field(form, "desc"),
                        .AllCanInvite = setting(0) == 1,
                        .isPublic = setting(1) == 1,
                        .TagColor = static_cast<int>(setting(2)),
                        .Members = {{account.Id, leader}}};
        // A colour outside the list becomes the first one here, while the later change of settings
        // ("16") refuses it.
        if (clan.TagColor < 0 || clan.TagColor >= static_cast<int>(rules.TagColors.size())) clan.TagColor = 0;
        account.Clan = clan.ID;
        // The payment, the account's clan id and the clan go into one transaction, so coins are
        // never taken without a clan. `_clans` follows only once Commit has returned, since it
        // throws when the store fails.
        Commit(account, {{ClanKind, std::to_string(clan.ID), ClanJson(clan).ToString()}});
        _clans[clan.ID] = clan;
        Log::Info("[Accounts] {} made the clan {}.", account.LoginName, LogSafe(clan.Name));
        return ClanAnswer(clan);
    }
    if (type == "99" || type == "17" || type == "18")
        return Refused(403, "The clan's score and members are the server's.");

    // Without a clan id the command means the caller's own clan.
    StoredClan* target = findClan(clanField.value_or(caller->Clan));
    if (!target) return Refused(404, "No such clan.");
    // All changes below are made to this copy. A command refused halfway returns without saving
    // it, and the standing clan stays as it was.
    StoredClan clan = *target;
    // Taken from the clan's member list, not from the account's clan id: the list decides what the
    // caller may do.
    const std::optional<int> own = roleIn(clan, caller->Id);
    const std::optional<int64_t> userField = ParseInt(Field(form, "userID"));

    if (type == "12" || type == "10") {
        if (own) return Refused(409, "You are in this clan.");
        if (caller->Clan >= 0 && findClan(caller->Clan)) return Refused(409, "You are in a clan already.");
        // A full clan takes no requests either.
        if (static_cast<int>(clan.Members.size()) >= rules.MaxMembers) return Refused(403, "The clan is full.");
        const std::vector<std::string> invitations = Split(caller->ClanInvitations, ",");
        const bool invited = std::ranges::find(invitations, std::to_string(clan.ID)) != invitations.end();
        // "10" joins at once when the clan is public or has invited the caller. Otherwise it goes
        // on as a request, which is what "12" makes in a public clan too.
        if (type == "10" && (clan.isPublic || invited)) {
            ShooterAccount account = *caller;
            account.Clan = clan.ID;
            clan.Members.push_back({account.Id, 0});
            std::erase(clan.JoinRequests, account.Id);
            Commit(account, {{ClanKind, std::to_string(clan.ID), ClanJson(clan).ToString()}});
            _clans[clan.ID] = clan;
            return ClanAnswer(clan);
        }
        // Asking again changes nothing and gets the same answer. At most 50 requests wait in a
        // clan.
        if (std::ranges::find(clan.JoinRequests, caller->Id) == clan.JoinRequests.end()) {
            if (clan.JoinRequests.size() >= 50) return Refused(429, "Too many requests wait.");
            clan.JoinRequests.push_back(caller->Id);
            SaveClan(clan);
        }
        return ClanAnswer(clan);
    }
    // From here on `own` has a value, and the commands read it without asking again.
    if (!own) return Refused(403, "You are not in this clan.");

    if (type == "2") {
        // The members with their nicks and scores, as the server has them.
        JsonValue::Elements members;
        // A member whose account is gone is still listed, with an empty name and a score of 0, so
        // that he can be seen and removed.
        for (const auto& member : clan.Members) {
            const auto account = _accounts.find(member.Id);
            members.push_back(JsonValue::Object({{"id", member.Id},
                                                 {"role", member.Role},
                                                 {"name", account == _accounts.end() ? "" : account->second.Nick},
                                                 {"score", account == _accounts.end() ? 0 : account->second.Score}}));
        }
        return {
            .Status = 200, .Body = JsonValue::List(std::move(members)).ToString(), .ContentType = "application/json"};
    }
    if (type == "20") {
        if (*own <= 0) return Refused(403, "Your role can't see requests.");
        // "yes|nick,id|...".
        std::string rows;
        // Requests of accounts that are gone are left out of the answer but stay in the clan's
        // list.
        for (const int64_t id : clan.JoinRequests) {
            if (const auto account = _accounts.find(id); account != _accounts.end()) {
                rows += fmt::format("|{},{}", account->second.Nick, id);
            }
        }
        return rows.empty() ? Text(204, "") : Text(200, "yes" + rows);
    }
    if (type == "5") {
        // When not all may invite, it takes the officer's role or higher: 1 or 2 with three roles.
        if (!clan.AllCanInvite && *own < tier2) return Refused(403, "Your role can't invite.");
        const ShooterAccount* invited = nullptr;
        for (const auto& [id, account] : _accounts) {
            if (NickKey(account.Nick) == NickKey(Field(form, "userID"))) invited = &account;
        }
        if (!invited) return Refused(404, "No such player.");
        const std::vector<std::string> had = Split(invited->ClanInvitations, ",");
        // A second invitation from the same clan is answered as done, with nothing stored.
        if (std::ranges::find(had, std::to_string(clan.ID)) != had.end()) return Text(200, "done");
        // Only filled pieces count towards the ten, because the comma at the end of the list can
        // leave an empty one.
        if (std::ranges::count_if(had, [](const std::string& id) { return !id.empty(); }) >= 10) {
            return Refused(429, "The player has too many invitations.");
        }
        ShooterAccount account = *invited;
        account.ClanInvitations += std::to_string(clan.ID) + ",";
        Commit(account);
        return Text(200, "done");
    }
    // "7" accepts the request and "8" turns it down. Both need one that is waiting, so nobody can
    // be put into a clan without having asked.
    if (type == "7" || type == "8") {
        if (*own <= 0) return Refused(403, "Your role can't answer requests.");
        if (!userField || std::ranges::find(clan.JoinRequests, *userField) == clan.JoinRequests.end()) {
            return Refused(404, "No such request.");
        }
        std::erase(clan.JoinRequests, *userField);
        if (type == "8") {
            SaveClan(clan);
            return ClanAnswer(clan);
        }
        const auto joiner = _accounts.find(*userField);
        // The request can't be granted any more, so its removal is saved although the command is
        // refused.
        if (joiner == _accounts.end() || (joiner->second.Clan >= 0 && findClan(joiner->second.Clan))) {
            SaveClan(clan);
            return Refused(409, "The player is in a clan already.");
        }
        // Returns without saving: the request keeps waiting and can be accepted once there is
        // room.
        if (static_cast<int>(clan.Members.size()) >= rules.MaxMembers) return Refused(403, "The clan is full.");
        ShooterAccount account = joiner->second;
        account.Clan = clan.ID;
        clan.Members.push_back({account.Id, 0});
        // The player's clan id and the member list change in one transaction, so that neither can
        // name the other alone.
        Commit(account, {{ClanKind, std::to_string(clan.ID), ClanJson(clan).ToString()}});
        _clans[clan.ID] = clan;
        return ClanAnswer(clan);
    }
    if (type == "13") {
        // Without a user id the caller means himself, and the command is leaving.
        const int64_t removed = userField.value_or(caller->Id);
        const std::optional<int> theirs = roleIn(clan, removed);
        if (!theirs) return Refused(404, "No such member.");
        const bool leaving = removed == caller->Id;
        if (leaving) {
            // A leader with members left has to hand the clan over first. Alone in it he may
            // leave, which ends the clan below.
            if (*own == leader && clan.Members.size() > 1) return Refused(403, "The leader leaves last.");
        } else if (rules.OnlyLeaderKicks ? *own != leader : (*own == 0 || *theirs >= *own)) {
            return Refused(403, "Your role can't kick this member.");
        }
        std::erase_if(clan.Members, [&](const ClanMember& member) { return member.Id == removed; });
        const auto gone = _accounts.find(removed);
        // The caller's own account exists, so this is always a kick and the clan keeps at least
        // him.
        if (gone == _accounts.end()) {
            // A member whose account no longer exists leaves with the kick alone.
            SaveClan(clan);
            return ClanAnswer(clan);
        }
        ShooterAccount account = gone->second;
        account.Clan = -1;
        // The last member has left: the clan's document is deleted in the transaction that clears
        // his clan id.
        if (clan.Members.empty()) {
            Commit(account, {{ClanKind, std::to_string(clan.ID), std::nullopt}});
            _clans.erase(clan.ID);
            return Text(200, "yes");
        }
        Commit(account, {{ClanKind, std::to_string(clan.ID), ClanJson(clan).ToString()}});
        _clans[clan.ID] = clan;
        return ClanAnswer(clan);
    }
    if (type == "14") {
        // One member, one step: "promote", "demote" or "transfer".
        const std::string change = Field(form, "role");
        const auto member =
            std::ranges::find_if(clan.Members, [&](const ClanMember& m) { return userField && m.Id == *userField; });
        // A missing user id matches no member and is refused here too. Ruling out the caller means
        // that nobody changes his own role, and that the two roles set by a transfer belong to two
        // people.
        if (member == clan.Members.end() || member->Id == caller->Id) return Refused(403, "Not on this member.");
        const int theirs = member->Role;
        if (change == "transfer") {
            // With three roles the leader (2) can hand over only to a 1, who becomes 2, while he
            // himself drops to 0, one below the officer's role. That keeps a single leader.
            if (*own != leader || theirs != tier2 || !rules.AllowTransferLeadership) {
                return Refused(403, "Only the leader hands over the clan, to an officer.");
            }
            member->Role = leader;
            for (ClanMember& other : clan.Members) {
                if (other.Id == caller->Id) other.Role = std::max(0, tier2 - 1);
            }
        } else if (change == "promote") {
            // A promotion must end below the one who gives it. With three roles the leader (2)
            // raises 0 to 1, but a 1 can't, the difference being only 1. With only the leader
            // promoting, the new role must stay below his, so leadership passes by "transfer"
            // alone.
            const bool may =
                rules.OnlyLeaderPromotes ? *own == leader && theirs + 1 < leader : *own != 0 && *own - theirs >= 2;
            if (!may) return Refused(403, "Your role can't promote this member.");
            member->Role = theirs + 1;
        } else if (change == "demote") {
            // Role 0 can't go lower, and the one who demotes must stand above the member: 2 lowers
            // 1 to 0.
            const bool may =
                rules.OnlyLeaderPromotes ? *own == leader && theirs > 0 : *own != 0 && theirs < *own && theirs > 0;
            if (!may) return Refused(403, "Your role can't demote this member.");
            member->Role = theirs - 1;
        } else {
            return Refused(400, "Name one change.");
        }
        SaveClan(clan);
        return ClanAnswer(clan);
    }
    if (type == "16") {
        // With three roles this leaves only the leader, and with four also role 2.
        if (*own <= 1) return Refused(403, "Your role can't change the clan.");
        // All the settings come together: a missing one keeps its value.
        const std::vector<std::string> settings = Split(Field(form, "settings"), ",");
        // Unlike at the clan's making, a missing setting is told apart from 0: "0" alone stops
        // plain members from inviting and leaves the other two as they are.
        const auto at = [&](size_t i) -> std::optional<int64_t> {
            return i < settings.size() ? ParseInt(settings[i]) : std::nullopt;
        };
        if (const auto value = at(0)) clan.AllCanInvite = *value == 1;
        if (const auto value = at(1)) clan.isPublic = *value == 1;
        if (const auto value = at(2)) {
            if (*value < 0 || *value >= static_cast<int64_t>(rules.TagColors.size())) {
                return Refused(400, "No such colour.");
            }
            clan.TagColor = static_cast<int>(*value);
        }
        // The field's presence decides, not its content: an empty tag is refused, while an empty
        // description below clears the old one.
        if (form.contains("clanTag")) {
            const std::string tag = Field(form, "clanTag");
            if (!IsClanText(tag, rules.TagLimit) || tag.find(' ') != std::string::npos) {
                return Refused(400, "The clan's tag is not allowed.");
            }
            for (const auto& [id, other] : _clans) {
                // The clan itself is passed over, so that it can send its tag again or change only
                // the case of its letters.
                if (id != clan.ID && ToLower(other.Tag) == ToLower(tag))
                    return Refused(409, "The clan's tag is taken.");
            }
            clan.Tag = tag;
        }
        if (form.contains("desc")) {
            if (!IsClanDescription(Field(form, "desc"))) return Refused(400, "The description is not allowed.");
            clan.Description = Field(form, "desc");
        }
        SaveClan(clan);
        return ClanAnswer(clan);
    }
    // Only members get this far with an unknown command: others were refused above for the missing
    // clan or membership.
    return Refused(400, "Unknown clan command.");
}

}  // namespace pelmix::shooter
