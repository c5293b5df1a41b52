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
    // Totals only grow, and stop at the largest number rather than wrap.
    int64_t Kills = 0;
    int64_t Deaths = 0;
    int64_t Score = 0;
    int64_t PlayTime = 0;
    int32_t Status = 0;
    std::string Friends;
    std::string Coins;
    std::string Ip;
    // The device its client last signed in from, where the client's settings ban by device.
    std::string Device;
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
    // The last sign-in, in Unix seconds.
    int64_t LastSeen = 0;
    int64_t LockedUntil = 0;
    // Why and by whom it was banned, while it is.
    std::string BanReason;
    std::string BannedBy;
    // Where it signed in from before, the newest last: hashes of addresses and of the keys that its devices were
    // given, whose sign-ins its guessers' waits let through.
    std::vector<std::string> KnownPlaces;
    // Wrong voucher codes: the count since the time.
    int32_t WrongVouchers = 0;
    int64_t WrongVouchersSince = 0;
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
    // Staff, with "admin" or "moderator": app users by their id, and own accounts by their login name, apart, so that
    // neither kind can be taken for the other.
    std::map<std::string, std::string> Staff;
    std::map<std::string, std::string> OwnStaff;
    std::string TicketSecret;
    // What the dedicated servers present as X-API-Key.
    std::string ServerKey;
    // Where the mails go, one line each; nowhere when empty.
    std::string Outbox;
    // Wrong passwords lock a name from one address, never from the others: after `MaxSignInAttempts` in a row for
    // `LockTime`, and each lock after that twice as long, up to `LongestLock`. An address that fails this often a
    // minute, whatever the names, waits out `LockTime` for every name it has not signed in to before.
    int MaxSignInAttempts = 5;
    int AddressAttemptsAMinute = 30;
    Duration LockTime = 300s;
    Duration LongestLock = 24h;
    // A name's wrong passwords from everywhere its account has never signed in from, however many the addresses:
    // past `NameAttempts` of them, each try from such a place waits, `NameLockTime` and twice as long after each
    // wrong one more, up to `LongestLock`. The addresses and devices that the account signed in from sign in at once.
    int NameAttempts = 10;
    Duration NameLockTime = 60s;
    Duration ResetKeyLifetime = 30min;
    // What one address may ask an hour: sign-ups, reset mails and confirmation mails; and one mail address.
    int SignUpsAnHour = 5;
    int MailsAnHourFromAnAddress = 5;
    int MailsAnHourToAMail = 3;
    // Wrong voucher codes an account may try an hour.
    int WrongVouchersAnHour = 10;
    // Support tickets that an account, and one address, may open an hour: each is kept for the staff.
    int TicketsAnHour = 5;
    int TicketsAnHourFromAnAddress = 20;
    // What one address, and one session's token, may ask of the scripts a minute, far above what players do (an
    // address stands for many behind it); past it each request is refused until the minute has gone by. The game
    // servers, by their key, count for neither.
    int RequestsAMinuteFromAnAddress = 6000;
    int RequestsAMinuteOfASession = 1200;
    // Whom the diagnostic names as having reached the store and which scripts are served.
    bool ShopReady = true;
    bool ClanReady = true;
};

// Counts what each key did within the last window: a limit per address, mail or account.
class EventWindow {
public:
    EventWindow(int most, Duration window) : _most(most), _window(window / 1s) {}
    // Whether one more may happen now; counts it when it may.
    bool Take(const std::string& key, int64_t now);

private:
    const int _most;
    const int64_t _window;
    std::unordered_map<std::string, std::vector<int64_t>> _times;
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
    // A password's hash, and its check, run with the lock let go: they take long on purpose. A few run at once, so
    // that most of the request threads stay free for everything else; nothing when that many run already.
    using Lock = std::unique_lock<std::mutex>;
    std::optional<std::string> HashUnlocked(Lock& lock, const std::string& password);
    std::optional<bool> CheckUnlocked(Lock& lock, const std::string& password, const std::string& hash);
    HttpResponse Login(const HttpRequest& request, const Form& form, Lock& lock);
    HttpResponse OwnLogin(const std::string& address, const Form& form, Lock& lock);
    HttpResponse AppLogin(const std::string& address, const Form& form);
    HttpResponse OwnRegister(const std::string& address, const Form& form, Lock& lock);
    HttpResponse ChangePassword(int64_t caller, const Form& form, Lock& lock);
    // A wrong password of the account: counted, and the account locked at the last try. The tries left.
    int NoteWrongPassword(ShooterAccount& account);
    HttpResponse RequestReset(const std::string& address, const Form& form);
    HttpResponse Reset(const std::string& address, const Form& form, Lock& lock);
    HttpResponse ResendConfirmation(const std::string& address, const Form& form);
    HttpResponse ConfirmEmail(const HttpRequest& request);
    // Gives the account a new confirmation key and mails its link, once stored.
    std::string MailConfirmation(ShooterAccount& account);
    // `deviceKey`, when there is one, goes with the answer for the device to keep and send at its next sign-in.
    HttpResponse Session(ShooterAccount account, const std::string& deviceKey = {});
    HttpResponse SignOut(const HttpRequest& request);
    HttpResponse Register(const Form& form);
    HttpResponse DataBase(const HttpRequest& request, const Form& form);
    HttpResponse Account(const HttpRequest& request, const Form& form, Lock& lock);
    HttpResponse Admin(const HttpRequest& request, const Form& form);
    // Whether the staff member may give the account that role, or ban it (the banned role): one rule for every path.
    std::optional<std::string> RoleRefusal(const ShooterAccount& caller, const ShooterAccount& target,
                                           int64_t role) const;
    HttpResponse SetRole(const ShooterAccount& caller, const ShooterAccount* target, const std::string& role);
    // The backend's totals: accounts, those seen in the last week, the banned, and minutes played.
    HttpResponse Totals() const;
    // A page of every account, for staff.
    HttpResponse UserList(const Form& form, bool forAdmin) const;
    // What the diagnostic screen asks of the server's set-up, from the server's own state.
    HttpResponse Diagnostic(const HttpRequest& request, const Form& form);
    HttpResponse BanList(const HttpRequest& request, const Form& form) const;
    // A player a game server takes into its match: the account he is signed in to in the shooter (by the hash of his
    // session's token), else his app user's, which his first play makes from his ticket. The answer holds his seat.
    HttpResponse GameServerAccount(const HttpRequest& request);
    // A game server's report of a match: the counts of each seat that a game server was given, credited once a match
    // and account; the answer holds each credited seat's next one.
    HttpResponse MatchReport(const HttpRequest& request);
    // A new seat of the account: the right of one match's report to credit it.
    std::string IssueSeat(int64_t account);
    // The ticket holder's account, made at his first play with the nick that the game server knows him by.
    const ShooterAccount* AccountAtFirstPlay(const std::string& userId, const std::string& nick);
    // The best scores, for anyone.
    HttpResponse Ranking(const Form& form) const;
    HttpResponse Ban(const ShooterAccount& caller, const Form& form);
    HttpResponse Restore(const ShooterAccount& caller, const Form& form);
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
    // The account's clan once he has left it: a leaving leader hands it to the member of the highest role, and with
    // no member left it ends (no members). Nothing when he is in no clan.
    std::optional<StoredClan> ClanAfterLeaving(const ShooterAccount& account) const;
    std::vector<AccountDocument> LeaveClanDocuments(const ShooterAccount& account) const;
    void ApplyLeftClan(const ShooterAccount& account);
    // Support tickets (support.cpp).
    HttpResponse Support(const HttpRequest& request, const Form& form);
    void LoadTickets();

    // The token's account, or nothing.
    const ShooterAccount* Caller(const HttpRequest& request) const;
    const ShooterAccount* FindAppUser(const std::string& userId) const;
    const ShooterAccount* FindLoginName(const std::string& name) const;
    // When the lock on that name from the address ends, in Unix seconds; in the past when there is none. `known` when
    // its account signed in from that address before, or the device holds a key that it was given there.
    int64_t SignInLockEnd(const std::string& name, const std::string& address, bool known) const;
    // A wrong password for the name from the address: the tries left before its lock there.
    int NoteWrongSignIn(const std::string& name, const std::string& address, bool known);
    // A right one: the account keeps the address and the device's key among its known places. Answers the key that
    // the device keeps: the one it sent, where the account knows it, else a new one of the server's making.
    std::string NoteRightSignIn(ShooterAccount& account, const std::string& address, const std::string& deviceKey,
                                bool known);
    bool IsKnownPlace(const ShooterAccount& account, const std::string& address, const std::string& deviceKey) const;
    // A reset by the key that went to the account's mail: its holder is the owner, whom no guesser's wait holds.
    void NoteMailedOwner(ShooterAccount& account, const std::string& address);
    // The newest of the known places, the oldest past the last twenty forgotten.
    static void KeepPlace(ShooterAccount& account, const std::string& place);
    void Mail(const std::string& to, const std::string& text) const;
    bool IsNickTaken(const std::string& nick, int64_t except) const;
    // The staff role that the settings give the account: by app user id or by own login name, by its kind.
    std::string StaffRole(const ShooterAccount& account) const;
    // Stores the changed account and then takes it, or throws leaving everything as it was.
    void Commit(const ShooterAccount& account, std::vector<AccountDocument> more = {});
    void Forget(const ShooterAccount& account);
    // The next account id, as stored beside a new account.
    AccountDocument SequenceDocument() const;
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
    struct SignInFailures {
        int InARow = 0;
        // Locks so far; a day without a wrong try forgets them.
        int Locks = 0;
        int64_t LockedUntil = 0;
        int64_t LastFailure = 0;
    };
    // By name (in lower case) and address, for unknown names too, so that a lock tells nothing of which exist.
    std::unordered_map<std::string, SignInFailures> _signInFailures;
    // By name alone: the wrong passwords from places that the account never signed in from.
    std::unordered_map<std::string, SignInFailures> _nameFailures;
    struct AddressFailures {
        std::vector<int64_t> Times;
        int64_t LockedUntil = 0;
    };
    std::unordered_map<std::string, AddressFailures> _addresses;
    // What a wrong name's password is checked against, so that it takes as long as a known name's.
    const std::string _decoyHash;
    struct Seat {
        int64_t Account = 0;
        // The match that used it, and the seat that it gave way to.
        std::string Match;
        std::string Next;
    };
    std::unordered_map<std::string, Seat> _seats;
    // Each account's seats not yet used, the newest last, and the one that its last report used.
    std::unordered_map<int64_t, std::vector<std::string>> _openSeats;
    std::unordered_map<int64_t, std::string> _usedSeats;
    // Hashes running now, under the lock.
    int _hashing = 0;
    EventWindow _signUpsByAddress;
    EventWindow _mailsByAddress;
    EventWindow _mailsByMail;
    EventWindow _ticketsByAccount;
    EventWindow _ticketsByAddress;
    // Every request's, under a lock of their own, taken before the server's.
    std::mutex _requestsMutex;
    EventWindow _requestsByAddress;
    EventWindow _requestsBySession;
    // Banned addresses, with the account whose ban they came with.
    std::map<std::string, int64_t> _bannedAddresses;
    // Banned devices, the same way.
    std::map<std::string, int64_t> _bannedDevices;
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
