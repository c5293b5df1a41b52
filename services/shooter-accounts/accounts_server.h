// The shooter's account server: accounts, sessions and what players may write, behind one address on the loopback.
// Each script of the account client has its path ("/zv_Login"); a command runs under one lock and is stored in one
// transaction before it is answered.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/async/clock.h"
#include "platform/http/http_server.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_store.h"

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
    HttpResponse Ban(const ShooterAccount& caller, const Form& form);
    HttpResponse Restore(const Form& form);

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
    int64_t _nextId = 1;
    HttpServer _server;
};

}  // namespace pelmix::shooter
