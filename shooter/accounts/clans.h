// The shooter's clans as the client sees them: the clan settings of the content, the clan record as the account
// server answers it, which buttons a member's row shows by the roles' rights, the checks of the creation and search
// fields, and the clan commands. The server decides each command by the token's account; the client shows its answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/task.h"
#include "platform/json/json_value.h"
#include "shooter/accounts/account_session.h"

namespace pelmix::shooter {

struct ClanMemberRole {
    std::string RoleName;
    std::string RoleKey;
    std::string RoleColor;
};

struct zv_ClanSettings {
    int maxClanMembers = 20;
    int clanCreationPrice = 400;
    int clanCreationCoin = 0;
    size_t clanNameCharLimit = 16;
    size_t clanTagCharLimit = 5;
    int maxPlayerInvitations = 10;
    bool onlyLeaderCanKickMembers = false;
    bool onlyLeaderCanPromoteMembers = false;
    bool allowTransferLeadership = true;
    // "#RRGGBBAA"; a clan keeps an index into them.
    std::vector<std::string> tagColors = {"#FFFFFFFF"};
    // Lowest first.
    std::vector<ClanMemberRole> roles = {
        {"Member", "tier1", "#9FB0CCFF"}, {"Officer", "tier2", "#2FD3C4FF"}, {"Leader", "leader", "#F5B942FF"}};

    static zv_ClanSettings FromJson(const JsonValue& value);
    // ClanSettings.json of the content folder; the defaults without it.
    static zv_ClanSettings Load(const std::string& folder);
    // "#RRGGBB" of the colour; white for an index out of the list.
    std::string TagColor(int colorId) const;
    // The role's name; role 0's for an id out of the list.
    const ClanMemberRole& Role(int roleId) const;
    // The index of the role with that key, in any letter case; -1 for none.
    int RoleId(std::string_view key) const;
};

struct zv_ClanMember {
    int64_t ID = 0;
    // Empty until the members are fetched.
    std::string Name;
    int64_t Score = 0;
    int Role = 0;
};

struct zv_ClanInfo {
    int64_t ID = -1;
    std::string Name;
    std::string Tag;
    int64_t Score = 0;
    std::string Date;
    std::string Description;
    bool AllCanInvite = true;
    bool isPublic = true;
    int TagColor = 0;
    std::vector<zv_ClanMember> Members;

    bool IsLoaded() const { return ID != -1; }
    const zv_ClanMember* GetMember(int64_t userId) const;
    // The role of that user in the clan; 0 when he is not listed.
    int RoleOf(int64_t userId) const;

    // "yes|name|12-2,40-0,|tag|1,0,2|score|id|date|description"; nothing for any other answer.
    static std::optional<zv_ClanInfo> FromAnswer(std::string_view text);
    // One clan of the top list.
    static zv_ClanInfo FromJson(const JsonValue& value);
};

// What a member's row offers the player whose role is `own`.
struct ClanMemberButtons {
    bool Kick = false;
    bool Promote = false;
    bool Demote = false;
    // The promote button hands the clan over.
    bool Transfer = false;
    bool operator==(const ClanMemberButtons&) const = default;
};
ClanMemberButtons MemberButtonsFor(const zv_ClanSettings& settings, int own, int member, bool self);

// The creation screen's check: the first failing message, empty when all pass.
std::string CheckClanCreation(std::string_view name, std::string_view tag, std::string_view description);
// The search field's check.
std::string CheckClanSearch(std::string_view name);
// Letters, digits, blanks and ( ) . ' _ # @ ! ~ [ ].
bool IsClanDescriptionAllowed(std::string_view description);

// One clan's invitation to the player, or one player's request to the clan.
struct ClanRequestRow {
    std::string Name;
    int64_t Score = 0;
    int64_t ID = 0;
};

class zv_ClanClient {
public:
    zv_ClanClient(zv_DataBase& session, zv_ClanSettings settings);

    const zv_ClanSettings& Settings() const { return _settings; }
    // The player's clan as the server last answered it.
    const zv_ClanInfo& PlayerClan() const { return _clan; }
    int OwnRole() const { return _clan.RoleOf(_session.LocalUser().ID); }
    // Why the last command failed, as the server or the check said; empty after a success.
    const std::string& LastError() const { return _error; }
    // Another account is signed in: nothing of the last one's clan stays.
    void Forget() {
        _clan = {};
        _error.clear();
    }

    // Each is one command; true when the server took it. The player's clan follows every answer that carries it.
    Task<bool> LoadPlayerClan();
    Task<std::vector<zv_ClanInfo>> TopClans();
    Task<std::optional<zv_ClanInfo>> Search(std::string name);
    Task<bool> Create(std::string name, std::string tag, std::string description, int color, bool isPublic,
                      bool allCanInvite);
    Task<bool> Join(int64_t clanId);
    Task<bool> RequestJoin(int64_t clanId);
    Task<std::vector<ClanRequestRow>> Invitations();
    Task<bool> DenyInvitation(int64_t clanId);
    Task<bool> LoadMembers();
    // "promote", "demote" or "transfer".
    Task<bool> ChangeRole(int64_t userId, std::string change);
    Task<bool> Kick(int64_t userId);
    Task<bool> Leave();
    Task<bool> SaveSettings(std::string description, bool isPublic, bool allCanInvite, int color, std::string tag);
    Task<std::vector<ClanRequestRow>> JoinRequests();
    Task<bool> AnswerRequest(int64_t userId, bool accept);
    Task<bool> Invite(std::string nick);

private:
    Task<MireloResult> Send(HttpPairs form);
    // Takes an answer with the clan; false, with the error, for another.
    bool TakeClan(const MireloResult& result);
    bool Failed(const MireloResult& result);

    zv_DataBase& _session;
    zv_ClanSettings _settings;
    zv_ClanInfo _clan;
    std::string _error;
};

}  // namespace pelmix::shooter
