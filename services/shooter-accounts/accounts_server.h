// The shooter's account server: accounts, sessions and what players may write, behind one address on the loopback.
// Each script of the account client has its path ("/zv_Login"); a command runs under one lock and is stored in one
// transaction before it is answered.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/async/clock.h"
#include "platform/http/http_server.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_store.h"
#include "shooter/economy/battle_pass.h"
#include "shooter/economy/economy.h"
#include "shooter/economy/match_report.h"

namespace pelmix::shooter {

// Positions in the client's role list, as the user record's "status" carries them.
enum class AccountRole : int32_t { Default = 0, Moderator = 1, Admin = 2, Banned = 3 };

struct ShooterAccount {
    int64_t Id = 0;
    std::string LoginName;
    std::string Nick;
    // The app user whose ticket signs in; empty for an account of its own.
    std::string AppUser;
    int32_t Kills = 0;
    int32_t Deaths = 0;
    int32_t Score = 0;
    int32_t PlayTime = 0;
    int32_t Status = 0;
    std::string Friends;
    std::string Coins;
    std::string Ip;
    std::string Purchases;
    std::string Meta;
    int64_t Clan = -1;
    std::string ClanInvitations;
    std::string Date;
    // SHA-256 of the session token; empty when signed out.
    std::string TokenHash;
    // Own accounts only.
    std::string Email;
    std::string PasswordHash;
    std::string ResetKeyHash;
    int64_t ResetExpiry = 0;
    // An own account signs in once its address is confirmed by the mailed link.
    bool EmailConfirmed = true;
    std::string ConfirmKeyHash;
    int64_t ConfirmMailedAt = 0;
    int32_t FailedSignIns = 0;
    int64_t LockedUntil = 0;
    // Why and by whom it was banned, while it is.
    std::string BanReason;
    std::string BannedBy;
};

// What the server takes from the shooter's content.
struct AccountsContent {
    std::string GameVersion;
    // The starting balance of each coin type, in the content's order.
    std::vector<int64_t> InitialCoins;
    // What the shop sells, at what price, in which coins; the levels that unlock items.
    zv_EconomyCatalogue Catalogue;
    // What a match report credits besides its own counts.
    zv_MatchRewardRules MatchRewards;
    zv_BattlePassData BattlePass;
    struct ClanRules {
        int MaxMembers = 20;
        int CreationPrice = 400;
        int CreationCoin = 0;
        size_t NameLimit = 16;
        size_t TagLimit = 5;
        bool OnlyLeaderKicks = false;
        bool OnlyLeaderPromotes = false;
        bool AllowTransferLeadership = true;
        // "#RRGGBBAA"; a clan keeps an index into them.
        std::vector<std::string> TagColors = {"#FFFFFFFF"};
        // Lowest first; the last is the leader's.
        int Roles = 3;
    } Clans;

    // GameData.json of the content folder. Throws when it cannot be read.
    static AccountsContent Load(const std::string& folder);
};

struct ShooterAccountsSettings {
    HttpServerSettings Http;
    std::string Database;
    AccountsContent Content;
    // App user ids, and login names of own accounts, with "admin" or "moderator".
    std::map<std::string, std::string> Staff;
    std::string TicketSecret;
    // What the dedicated servers present as X-API-Key.
    std::string ServerKey;
    // Where the mails go, one line each; nowhere when empty.
    std::string Outbox;
    int MaxSignInAttempts = 5;
    int AddressAttemptsAMinute = 5;
    Duration LockTime = 300s;
    Duration ResetKeyLifetime = 30min;
};

class ShooterAccountsServer {
public:
    struct ClanMember {
        int64_t Id = 0;
        int Role = 0;
    };
    struct StoredClan {
        int64_t ID = 0;
        std::string Name;
        std::string Tag;
        int64_t Score = 0;
        std::string Date;
        std::string Description;
        bool AllCanInvite = true;
        bool isPublic = true;
        int TagColor = 0;
        std::vector<ClanMember> Members;
        std::vector<int64_t> JoinRequests;
    };

    struct SupportTicket {
        int64_t Id = 0;
        int64_t Account = 0;
        std::string User;
        std::string Title;
        std::string Message;
        std::string Reply;
        bool Closed = false;
    };

    // Loads every account; throws DbError, or when a secret is empty or the port cannot be bound.
    ShooterAccountsServer(ShooterAccountsSettings settings, const Clock& clock);

    std::string Address() const { return _server.Address(); }

    // What a request gets, also without a socket.
    HttpResponse Serve(const HttpRequest& request);

private:
    using Form = std::map<std::string, std::string>;

    HttpResponse Init(const HttpRequest& request) const;
    HttpResponse Login(const HttpRequest& request, const Form& form);
    HttpResponse OwnLogin(const std::string& address, const Form& form);
    HttpResponse AppLogin(const std::string& address, const Form& form);
    HttpResponse OwnRegister(const Form& form);
    HttpResponse ChangePassword(const ShooterAccount& caller, const Form& form);
    HttpResponse RequestReset(const Form& form);
    HttpResponse Reset(const Form& form);
    HttpResponse ResendConfirmation(const Form& form);
    HttpResponse ConfirmEmail(const HttpRequest& request);
    // Gives the account a new confirmation key and mails its link, once stored.
    std::string MailConfirmation(ShooterAccount& account);
    HttpResponse Session(ShooterAccount account);
    HttpResponse SignOut(const HttpRequest& request);
    HttpResponse Register(const Form& form);
    HttpResponse DataBase(const HttpRequest& request, const Form& form);
    HttpResponse Account(const HttpRequest& request, const Form& form);
    HttpResponse Admin(const HttpRequest& request, const Form& form);
    HttpResponse BanList(const HttpRequest& request, const Form& form) const;
    HttpResponse GameServerAccount(const HttpRequest& request) const;
    // A game server's report of a match: each ticket holder's counts, credited once a match and user.
    HttpResponse MatchReport(const HttpRequest& request);
    // The best scores, for anyone.
    HttpResponse Ranking(const Form& form) const;
    HttpResponse Ban(const ShooterAccount& caller, const Form& form);
    HttpResponse Restore(const Form& form);
    // The shop: a purchase priced, checked, paid and owned in one step.
    HttpResponse Shop(const HttpRequest& request, const Form& form);
    // Vouchers: staff make, list and delete them; a player redeems one once, its coins and items in one step.
    HttpResponse Voucher(const HttpRequest& request, const Form& form);
    HttpResponse RedeemVoucher(const ShooterAccount& caller, const Form& form);
    // The battle pass: the season (3), buying the pass (4), skipping levels (5), claiming a level's reward (6) and,
    // for admins, the next season (7).
    HttpResponse Season(const HttpRequest& request, const Form& form);
    // The account's progress in the current season: a new season clears experience, pass and claims.
    SeasonProgress ProgressOf(const ShooterAccount& account) const;
    PassData SeedSeason(int number) const;
    // Clans (clans.cpp): every command decided by the token's account and its role in the clan.
    HttpResponse Clan(const HttpRequest& request, const Form& form);
    HttpResponse ClanAnswer(const StoredClan& clan) const;
    void SaveClan(const StoredClan& clan, std::vector<AccountDocument> more = {});
    // The clan's tag and its colour ("#RRGGBB"), for game servers; nothing without a clan.
    std::optional<std::pair<std::string, std::string>> ClanTagOf(const ShooterAccount& account) const;
    void LoadClans();
    // Support tickets (support.cpp).
    HttpResponse Support(const HttpRequest& request, const Form& form);
    void LoadTickets();

    // The token's account, or nothing.
    const ShooterAccount* Caller(const HttpRequest& request) const;
    const ShooterAccount* FindAppUser(const std::string& userId) const;
    const ShooterAccount* FindLoginName(const std::string& name) const;
    // Whether the address may try another password now, and its failures.
    bool IsAddressLocked(const std::string& address);
    void NoteAddressFailure(const std::string& address);
    void Mail(const std::string& to, const std::string& text) const;
    bool IsNickTaken(const std::string& nick, int64_t except) const;
    std::string StaffRole(const std::string& name) const;
    // Stores the changed account and then takes it, or throws leaving everything as it was.
    void Commit(const ShooterAccount& account, std::vector<AccountDocument> more = {});
    void Forget(const ShooterAccount& account);
    std::string UserRecord(const ShooterAccount& account) const;
    // A clan's score from a match report of one of its members.
    void AddClanScore(int64_t clanId, int64_t score, std::vector<AccountDocument>& more);

    const ShooterAccountsSettings _settings;
    const Clock& _clock;
    const TicketSigner _tickets;
    AccountsStore _store;
    std::mutex _mutex;
    std::map<int64_t, ShooterAccount> _accounts;
    std::unordered_map<std::string, int64_t> _byToken;
    struct AddressFailures {
        std::vector<int64_t> Times;
        int64_t LockedUntil = 0;
    };
    std::unordered_map<std::string, AddressFailures> _addresses;
    // Banned addresses, with the account whose ban they came with.
    std::map<std::string, int64_t> _bannedAddresses;
    struct StoredVoucher {
        int64_t Id = 0;
        std::string Name;
        std::string Description;
        int32_t UsageLimit = -1;
        std::string Products;
        // "MM/dd/yyyy", or "unlimited".
        std::string Expiration;
        std::string Creator;
        std::vector<int64_t> RedeemedBy;
    };
    std::map<int64_t, StoredVoucher> _vouchers;
    PassData _season;
    std::map<int64_t, StoredClan> _clans;
    std::map<int64_t, SupportTicket> _supportTickets;
    // "match id/account id" of every report taken.
    std::set<std::string> _reportsTaken;
    int64_t _nextId = 1;
    HttpServer _server;
};

}  // namespace pelmix::shooter
