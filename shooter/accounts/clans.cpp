/*
 * Reads clan settings, checks what the player types and runs the clan commands against the account
 * server. Each command goes out through Send. Answers that describe the player's own clan go
 * through TakeClan, which replaces the held clan and the user's ClanId together, and LoadMembers
 * then fills in names and scores. Failures end in an error text for the player, mostly by way of
 * Failed. The member commands act on the held clan's id, so LoadPlayerClan, Create or Join has to
 * succeed before them.
 */
#include "shooter/accounts/clans.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::shooter {

namespace {

// Accepts a text only when it is a number to its last character: "12" gives 12, while "12a" stops
// after two characters and gives none. Empty and overflowing texts give none too, so callers
// choose their own fallback.
std::optional<int64_t> Number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const int64_t value = std::stoll(std::string(text), &used);
        return used == text.size() ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The cast matters: the <cctype> tests are undefined for negative values, which a plain char may
// hold for non-ASCII bytes. An empty text passes, so callers that need content test for it first.
bool AllOf(std::string_view text, auto allowed) {
    return std::ranges::all_of(text, [&](char c) { return allowed(static_cast<unsigned char>(c)); });
}

}  // namespace

zv_ClanSettings zv_ClanSettings::FromJson(const JsonValue& value) {
    zv_ClanSettings settings;
    settings.maxClanMembers = static_cast<int>(value["maxClanMembers"].AsInt(settings.maxClanMembers));
    settings.clanCreationPrice = static_cast<int>(value["clanCreationPrice"].AsInt(settings.clanCreationPrice));
    settings.clanCreationCoin = static_cast<int>(value["clanCreationCoin"].AsInt(settings.clanCreationCoin));
    settings.clanNameCharLimit = static_cast<size_t>(value["clanNameCharLimit"].AsInt(16));
    settings.clanTagCharLimit = static_cast<size_t>(value["clanTagCharLimit"].AsInt(5));
    settings.maxPlayerInvitations = static_cast<int>(value["maxPlayerInvitations"].AsInt(10));
    settings.onlyLeaderCanKickMembers = value["onlyLeaderCanKickMembers"].AsBool(false);
    settings.onlyLeaderCanPromoteMembers = value["onlyLeaderCanPromoteMembers"].AsBool(false);
    settings.allowTransferLeadership = value["allowTransferLeadership"].AsBool(true);
    // An absent or empty list keeps the built-in colours; a filled one replaces them instead of
    // adding to them.
    if (value["tagColors"].IsList() && !value["tagColors"].AsList().empty()) {
        settings.tagColors.clear();
        for (const JsonValue& color : value["tagColors"].AsList()) settings.tagColors.push_back(color.AsString());
    }
    if (value["roles"].IsList() && !value["roles"].AsList().empty()) {
        settings.roles.clear();
        // A role's place in this list is its id, as Role and RoleId use it, so reordering the
        // entries changes what the stored numbers mean.
        for (const JsonValue& role : value["roles"].AsList()) {
            settings.roles.push_back(
                {role["RoleName"].AsString(), role["RoleKey"].AsString(), role["RoleColor"].AsString("#FFFFFFFF")});
        }
    }
    return settings;
}

zv_ClanSettings zv_ClanSettings::Load(const std::string& folder) {
    std::ifstream file(folder + "/ClanSettings.json");
    // A missing file is an accepted case and gives the defaults without a warning; an unreadable
    // one gives them with a warning.
    if (!file) return {};
    std::stringstream text;
    text << file.rdbuf();
    try {
        return FromJson(JsonValue::Parse(text.str()));
    } catch (const JsonError& error) {
        Log::Warning("[Clans] ClanSettings.json is unusable: {}", error.what());
        return {};
    }
}

// Gives "#RRGGBB" whatever the list holds: "#FF8800CC" loses its alpha and becomes "#FF8800",
// while an unknown id or a malformed entry becomes white.
std::string zv_ClanSettings::TagColor(int colorId) const {
    const bool known = colorId >= 0 && colorId < static_cast<int>(tagColors.size());
    std::string color = known ? tagColors[static_cast<size_t>(colorId)] : "#FFFFFF";
    const bool isColor = (color.size() == 7 || color.size() == 9) && color[0] == '#' &&
                         AllOf(std::string_view(color).substr(1), [](unsigned char c) { return std::isxdigit(c); });
    return isColor ? color.substr(0, 7) : "#FFFFFF";
}

const ClanMemberRole& zv_ClanSettings::Role(int roleId) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const ClanMemberRole none{"None", "", "#FFFFFFFF"};
    if (roles.empty()) return none;
    // An id outside the list falls back to the first role. The reference points into `roles` and
    // ends with any change of that list.
    return roleId >= 0 && roleId < static_cast<int>(roles.size()) ? roles[static_cast<size_t>(roleId)] : roles[0];
}

int zv_ClanSettings::RoleId(std::string_view key) const {
    for (size_t i = 0; i < roles.size(); ++i) {
        if (ToLower(roles[i].RoleKey) == ToLower(key)) return static_cast<int>(i);
    }
    // No member's role id is expected to be -1, so a comparison with a role that the settings lack
    // simply fails.
    return -1;
}

// The pointer leads into Members and is good only until that list changes.
const zv_ClanMember* zv_ClanInfo::GetMember(int64_t userId) const {
    const auto found = std::ranges::find(Members, userId, &zv_ClanMember::ID);
    return found == Members.end() ? nullptr : &*found;
}

int zv_ClanInfo::RoleOf(int64_t userId) const {
    const zv_ClanMember* member = GetMember(userId);
    // Someone outside the clan gets 0 as well, the same as the first role, so this cannot tell
    // whether he is a member; GetMember can.
    return member ? member->Role : 0;
}

// The fields are status, name, members, tag, settings, score, id, date and description, the last
// two optional. "yes|Wolves|7-2,9-0|WLV|1,0,3|50|12" is clan 12 with score 50, member 7 in role 2
// and member 9 in role 0, where all may invite, the clan is private and the tag has colour 3.
std::optional<zv_ClanInfo> zv_ClanInfo::FromAnswer(std::string_view text) {
    const std::vector<std::string> fields = Split(text, "|");
    if (fields.size() < 7 || fields[0].find("yes") == std::string::npos) return std::nullopt;
    zv_ClanInfo clan{.ID = Number(fields[6]).value_or(-1),
                     .Name = fields[1],
                     .Tag = fields[3],
                     .Score = Number(fields[5]).value_or(0)};
    for (const std::string& entry : Split(fields[2], ",")) {
        const std::vector<std::string> parts = Split(entry, "-");
        const auto id = parts.empty() ? std::nullopt : Number(parts[0]);
        // Skips entries without a readable id, which also covers an empty member list.
        if (!id) continue;
        clan.Members.push_back(
            {.ID = *id, .Role = static_cast<int>(parts.size() > 1 ? Number(parts[1]).value_or(0) : 0)});
    }
    const std::vector<std::string> settings = Split(fields[4], ",");
    // A missing or unreadable setting gives none, so each line below names its own default: all
    // may invite, public, colour 0.
    const auto setting = [&](size_t at) { return at < settings.size() ? Number(settings[at]) : std::nullopt; };
    clan.AllCanInvite = setting(0).value_or(1) == 1;
    clan.isPublic = setting(1).value_or(1) == 1;
    clan.TagColor = static_cast<int>(setting(2).value_or(0));
    if (fields.size() > 7) clan.Date = fields[7];
    // The description is the last field and holds no separator.
    if (fields.size() > 8) clan.Description = fields[8];
    // An id that could not be read was set to -1 above, and a clan without an id cannot be used in
    // any command.
    return clan.ID == -1 ? std::nullopt : std::optional(std::move(clan));
}

// Unlike FromAnswer this returns a clan in any case; one without an id carries -1.
zv_ClanInfo zv_ClanInfo::FromJson(const JsonValue& value) {
    zv_ClanInfo clan{.ID = value["id"].AsInt(-1),
                     .Name = value["name"].AsString(),
                     .Tag = value["tag"].AsString(),
                     .Score = value["score"].AsInt(),
                     .Date = value["date"].AsString(),
                     .Description = value["description"].AsString(),
                     .AllCanInvite = value["allCanInvite"].AsBool(true),
                     .isPublic = value["public"].AsBool(true),
                     .TagColor = static_cast<int>(value["tagColor"].AsInt())};
    if (value["members"].IsList()) {
        for (const JsonValue& member : value["members"].AsList()) {
            clan.Members.push_back({.ID = member["id"].AsInt(), .Role = static_cast<int>(member["role"].AsInt())});
        }
    }
    return clan;
}

// `own` and `member` are role ids, where a higher number is a higher rank. The blocks build on
// each other: the general rank rule first, then the leader's handover, then the leader-only
// settings, which overwrite what came before, so their order matters.
ClanMemberButtons MemberButtonsFor(const zv_ClanSettings& settings, int own, int member, bool self) {
    ClanMemberButtons buttons;
    const int leader = settings.RoleId("leader");
    const int tier2 = settings.RoleId("tier2");
    if (own != 0 && member < own) {
        if (!settings.onlyLeaderCanKickMembers) buttons.Kick = !self;
        if (!settings.onlyLeaderCanPromoteMembers) {
            buttons.Demote = member > 0;
            // Promotion must leave the member below the one who promotes: role 3 may raise role 1
            // to 2, but not role 2 to 3.
            buttons.Promote = own - member >= 2;
        }
    }
    // The rank rule offers no promotion to a member one step below the leader; here that button
    // appears together with the transfer of leadership.
    if (own != 0 && settings.allowTransferLeadership && own == leader && member == tier2) {
        buttons.Promote = buttons.Transfer = true;
    }
    // Overwrites the rank rule's result, so with this setting nobody but the leader sees the
    // button.
    if (settings.onlyLeaderCanKickMembers) buttons.Kick = own == leader && !self;
    if (settings.onlyLeaderCanPromoteMembers && own == leader && !self) {
        buttons.Promote = member != leader;
        buttons.Demote = member != 0;
    }
    // Comes last so that no rule above can leave a button on the player's own row.
    if (self) buttons = {};
    return buttons;
}

// The permitted characters leave out "|", on which FromAnswer splits, so a description stays one
// field. An empty text passes; the callers refuse it themselves.
bool IsClanDescriptionAllowed(std::string_view description) {
    return AllOf(description, [](unsigned char c) {
        return std::isalnum(c) || std::string_view(" ().'_#@!~[]").find(static_cast<char>(c)) != std::string::npos;
    });
}

// Returns the message of the first rule that fails, and an empty text when the clan may be sent to
// the server.
std::string CheckClanCreation(std::string_view name, std::string_view tag, std::string_view description) {
    if (name.empty() || tag.empty() || description.empty()) return "One or more fields are not assigned";
    if (!AllOf(name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; })) {
        return "Clan Name contain no allowed characters.";
    }
    if (!AllOf(tag, [](unsigned char c) { return std::isalnum(c); })) {
        return "Clan Tag can only contain letters and numbers";
    }
    if (!IsClanDescriptionAllowed(description)) return "Description contain no allowed characters.";
    return {};
}

// Follows CheckClanCreation's convention: an empty result means that the search may go out.
std::string CheckClanSearch(std::string_view name) {
    if (name.empty()) return "Clan Name can't be empty";
    if (!AllOf(name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == ' '; })) {
        return "Clan Name contain no allowed characters.";
    }
    return {};
}

zv_ClanClient::zv_ClanClient(zv_DataBase& session, zv_ClanSettings settings)
    : _session(session), _settings(std::move(settings)) {}

// Hands the result back unjudged, since a status such as 204 or 402 has its own meaning in some
// commands.
Task<MireloResult> zv_ClanClient::Send(HttpPairs form) {
    co_return co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Clans), std::move(form));
}

// Prefers the server's own words when an error came with a body, else the general description. It
// returns false so that a caller can report and leave in one statement.
bool zv_ClanClient::Failed(const MireloResult& result) {
    _error = result.isError() && !result.RawText.empty() ? result.RawText : result.Describe();
    Log::Warning("[Clans] Unexpected response: {}", result.Describe());
    return false;
}

// On failure the held clan and the user's ClanId stay as they were.
bool zv_ClanClient::TakeClan(const MireloResult& result) {
    std::optional<zv_ClanInfo> clan = result.isError() ? std::nullopt : zv_ClanInfo::FromAnswer(result.RawText);
    if (!clan) return Failed(result);
    // The names and scores of a fetch stay with the members the answer still lists.
    for (zv_ClanMember& member : clan->Members) {
        // FromAnswer yields only ids and roles. Names and scores must be copied over before
        // `_clan` is replaced below, or the member list would go blank until the next LoadMembers.
        if (const zv_ClanMember* known = _clan.GetMember(member.ID)) {
            member.Name = known->Name;
            member.Score = known->Score;
        }
    }
    _clan = std::move(*clan);
    _session.LocalUser().ClanId = _clan.ID;
    _error.clear();
    return true;
}

Task<bool> zv_ClanClient::LoadPlayerClan() {
    // Asked even when the sign-in's record had no clan: a leader may have taken the player's request since.
    const MireloResult result = co_await Send({{"type", "1"}});
    // Tested before TakeClan, which would treat this regular answer as a failure.
    if (result.Text() == "no") {
        // The clan is gone, or there was none: the player is in none.
        _clan = {};
        _session.LocalUser().ClanId = -1;
        co_return true;
    }
    // LoadMembers needs the id that TakeClan stores, so it runs second. If it fails the result is
    // false, though the clan itself is already held.
    co_return TakeClan(result) && co_await LoadMembers();
}

Task<std::vector<zv_ClanInfo>> zv_ClanClient::TopClans() {
    const MireloResult result = co_await Send({{"type", "0"}});
    std::vector<zv_ClanInfo> clans;
    if (result.isError()) {
        Failed(result);
        co_return clans;
    }
    try {
        const JsonValue list = JsonValue::Parse(result.RawText);
        // An answer that is valid JSON but no list gives an empty result.
        if (list.IsList()) {
            for (const JsonValue& clan : list.AsList()) clans.push_back(zv_ClanInfo::FromJson(clan));
        }
    } catch (const JsonError&) {
        Failed(result);
    }
    co_return clans;
}

Task<std::optional<zv_ClanInfo>> zv_ClanClient::Search(std::string name) {
    // Assigns the check's message and tests it in one step, so a name that passes also clears the
    // previous error.
    if (_error = CheckClanSearch(name); !_error.empty()) co_return std::nullopt;
    const MireloResult result = co_await Send({{"type", "9"}, {"clanID", name}});
    // The clan found is only returned; the player's own clan stays untouched.
    std::optional<zv_ClanInfo> found = result.isError() ? std::nullopt : zv_ClanInfo::FromAnswer(result.RawText);
    _error = found ? "" : "No clan is called " + name + ".";
    co_return found;
}

Task<bool> zv_ClanClient::Create(std::string name, std::string tag, std::string description, int color, bool isPublic,
                                 bool allCanInvite) {
    if (_error = CheckClanCreation(name, tag, description); !_error.empty()) co_return false;
    const MireloResult result =
        co_await Send({{"type", "3"},
                       {"clanID", name},
                       {"desc", description},
                       {"clanTag", tag},
                       {"settings", fmt::format("{},{},{}", allCanInvite ? 1 : 0, isPublic ? 1 : 0, color)}});
    // Handled ahead of TakeClan to give the player a plain reason instead of the general failure
    // text.
    if (result.HTTPCode == 402) {
        _error = "You don't have enough coins to create a clan.";
        co_return false;
    }
    co_return TakeClan(result) && co_await LoadMembers();
}

Task<bool> zv_ClanClient::Join(int64_t clanId) {
    const MireloResult result = co_await Send({{"type", "10"}, {"clanID", std::to_string(clanId)}});
    const std::optional<zv_ClanInfo> clan = result.isError() ? std::nullopt : zv_ClanInfo::FromAnswer(result.RawText);
    if (!clan) co_return Failed(result);
    // A private clan without an invitation takes a request instead.
    if (!clan->GetMember(_session.LocalUser().ID)) {
        // The result is false because he is not a member yet, and the error text carries the
        // notice for him.
        _error = "Join request send";
        co_return false;
    }
    co_return TakeClan(result) && co_await LoadMembers();
}

Task<bool> zv_ClanClient::RequestJoin(int64_t clanId) {
    const MireloResult result = co_await Send({{"type", "12"}, {"clanID", std::to_string(clanId)}});
    // The status alone decides here; the held clan does not change, as nobody has joined yet.
    if (result.isError()) co_return Failed(result);
    _error.clear();
    co_return true;
}

Task<std::vector<ClanRequestRow>> zv_ClanClient::Invitations() {
    std::vector<ClanRequestRow> rows;
    const MireloResult result = co_await Send({{"type", "19"}});
    // Status 204 means no content, here an empty list. It has to be caught before the test for
    // "yes", which an empty body would fail.
    if (result.HTTPCode == 204) co_return rows;
    if (result.isError() || !result.RawText.starts_with("yes")) {
        Failed(result);
        co_return rows;
    }
    const std::vector<std::string> fields = Split(result.RawText, "|");
    // Starts at 1 because field 0 is the "yes".
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::vector<std::string> parts = Split(fields[i], ",");
        if (parts.size() < 3) continue;
        // "yes|Wolves,5,12" gives the row Wolves, 5, 12. An unreadable middle number becomes 0,
        // but a row without its id is dropped, since it could not be answered.
        if (const auto id = Number(parts[2])) rows.push_back({parts[0], Number(parts[1]).value_or(0), *id});
    }
    co_return rows;
}

Task<bool> zv_ClanClient::DenyInvitation(int64_t clanId) {
    const MireloResult result = co_await Send({{"type", "11"}, {"clanID", std::to_string(clanId)}});
    co_return result.isError() ? Failed(result) : true;
}

Task<bool> zv_ClanClient::LoadMembers() {
    // The request names the held clan, so without one nothing is sent.
    if (!_clan.IsLoaded()) co_return false;
    const MireloResult result = co_await Send({{"type", "2"}, {"clanID", std::to_string(_clan.ID)}});
    if (result.isError()) co_return Failed(result);
    try {
        const JsonValue list = JsonValue::Parse(result.RawText);
        // Checked before the list is cleared, so an answer of another shape leaves the old members
        // in place.
        if (!list.IsList()) co_return Failed(result);
        // The server's list is the clan's: nothing is repaired here.
        _clan.Members.clear();
        for (const JsonValue& member : list.AsList()) {
            _clan.Members.push_back({.ID = member["id"].AsInt(),
                                     .Name = member["name"].AsString(),
                                     .Score = member["score"].AsInt(),
                                     .Role = static_cast<int>(member["role"].AsInt())});
        }
    } catch (const JsonError&) {
        co_return Failed(result);
    }
    co_return true;
}

Task<bool> zv_ClanClient::ChangeRole(int64_t userId, std::string change) {
    const MireloResult result = co_await Send(
        {{"type", "14"}, {"clanID", std::to_string(_clan.ID)}, {"userID", std::to_string(userId)}, {"role", change}});
    // The answer is the whole clan with its new roles. Nobody was added, so the names kept by
    // TakeClan are enough and no second request follows.
    co_return TakeClan(result);
}

// Sends the same command as Leave, with another member's id; the player stays in the clan, so the
// answer becomes the held clan.
Task<bool> zv_ClanClient::Kick(int64_t userId) {
    const MireloResult result =
        co_await Send({{"type", "13"}, {"clanID", std::to_string(_clan.ID)}, {"userID", std::to_string(userId)}});
    co_return TakeClan(result);
}

Task<bool> zv_ClanClient::Leave() {
    const LoginUserInfo& self = _session.LocalUser();
    // A leader who is the last member may leave.
    if (OwnRole() == _settings.RoleId("leader") && _clan.Members.size() > 1) {
        _error = "LEADER CAN'T LEAVE THE CLAN WHILE THERE IS STILL MEMBERS IN IT.";
        co_return false;
    }
    const MireloResult result =
        co_await Send({{"type", "13"}, {"clanID", std::to_string(_clan.ID)}, {"userID", std::to_string(self.ID)}});
    if (result.isError()) co_return Failed(result);
    // TakeClan is not used, because the player no longer belongs to the clan; the held clan and
    // the user's ClanId are emptied together instead.
    _clan = {};
    _session.LocalUser().ClanId = -1;
    _error.clear();
    co_return true;
}

Task<bool> zv_ClanClient::SaveSettings(std::string description, bool isPublic, bool allCanInvite, int color,
                                       std::string tag) {
    // The description must be tested for emptiness here, because the character check lets an empty
    // one through.
    if (description.empty() || !IsClanDescriptionAllowed(description)) {
        _error = description.empty() ? "Description can't be empty" : "Description contain no allowed characters.";
        co_return false;
    }
    // Every setting together, and the tag with its colour.
    const MireloResult result =
        co_await Send({{"type", "16"},
                       {"clanID", std::to_string(_clan.ID)},
                       {"settings", fmt::format("{},{},{}", allCanInvite ? 1 : 0, isPublic ? 1 : 0, color)},
                       {"clanTag", tag},
                       {"desc", description}});
    co_return TakeClan(result);
}

Task<std::vector<ClanRequestRow>> zv_ClanClient::JoinRequests() {
    std::vector<ClanRequestRow> rows;
    const MireloResult result = co_await Send({{"type", "20"}, {"clanID", std::to_string(_clan.ID)}});
    if (result.HTTPCode == 204) co_return rows;
    if (result.isError() || !result.RawText.starts_with("yes")) {
        Failed(result);
        co_return rows;
    }
    const std::vector<std::string> fields = Split(result.RawText, "|");
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::vector<std::string> parts = Split(fields[i], ",");
        if (parts.size() < 2) continue;
        // These rows have two parts, a name and an id: "yes|Rook,31" gives Rook, 0, 31. The middle
        // number has no counterpart here and stays 0.
        if (const auto id = Number(parts[1])) rows.push_back({parts[0], 0, *id});
    }
    co_return rows;
}

Task<bool> zv_ClanClient::AnswerRequest(int64_t userId, bool accept) {
    const MireloResult result = co_await Send(
        {{"type", accept ? "7" : "8"}, {"clanID", std::to_string(_clan.ID)}, {"userID", std::to_string(userId)}});
    // An accepted player is new to the list and has no name to carry over, so the members are
    // fetched again; a refusal adds nobody and skips that.
    co_return TakeClan(result) && (!accept || co_await LoadMembers());
}

Task<bool> zv_ClanClient::Invite(std::string nick) {
    if (nick.empty()) {
        _error = "Player Nick Name can't be empty";
        co_return false;
    }
    // Compared in lower case, so another spelling of the player's own nick is caught as well.
    if (ToLower(nick) == ToLower(_session.LocalUser().NickName)) {
        _error = "You can't invite yourself.";
        co_return false;
    }
    // Counts the members held here, so the answer is as fresh as the last load: with a limit of
    // 20, the twentieth member closes invitations.
    if (static_cast<int>(_clan.Members.size()) >= _settings.maxClanMembers) {
        _error = "Clan is full, you can't invite more players at the moment.";
        co_return false;
    }
    const MireloResult result = co_await Send({{"type", "5"}, {"clanID", std::to_string(_clan.ID)}, {"userID", nick}});
    // This command answers "done" instead of a clan, so the held clan stays as it is.
    if (result.isError() || !result.RawText.starts_with("done")) co_return Failed(result);
    _error.clear();
    co_return true;
}

}  // namespace pelmix::shooter
