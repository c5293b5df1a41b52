// The account server's ways in: own accounts (sign-up with a mailed confirmation, sign-in with its locks, the
// password's change and reset) and the app's users by ticket; a sign-in's session and its end.
#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>

#include "platform/crypto/crypto.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "services/shooter-accounts/password_hash.h"
#include "shooter/accounts/nick_rules.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

// These texts are the whole body of an answer with status 200, unlike a refusal, which has its own
// status and a sentence.
constexpr const char* PasswordIncorrect = "2";
constexpr const char* UserAlreadyRegistered = "3";
constexpr const char* InvalidEmail = "4";
constexpr const char* EmailExists = "5";
constexpr const char* NotActive = "7";
constexpr const char* UserAndEmailNotFound = "9";
// The least time between two confirmation mails for one account.
constexpr int64_t ResendEachSeconds = 60;
// Both limits count bytes and not characters: a letter that takes two bytes in UTF-8 counts twice.
constexpr size_t MinPasswordLength = 5;
constexpr size_t MaxPasswordLength = 128;
// Thirty-two characters, without I, O, 0 and 1, which are easily mixed up when typed. RequestReset
// draws with the number 32, so a change in length has to be made there too.
constexpr const char* ResetKeyLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Written as hex, a token is 64 characters long.
constexpr size_t TokenBytes = 32;
// Shared by hashing and checking, since both raise the same counter.
constexpr int MostHashesAtOnce = 4;

HttpResponse Busy() {
    return Refused(503, "The server is busy; try again in a moment.");
}

// Looks at the form alone: up to 100 bytes, exactly one @ with something before it, and a domain
// with a dot that is neither first nor last. Whether the mailbox exists shows only when the mailed
// link is opened.
bool IsEmailAllowed(std::string_view email) {
    const size_t at = email.find('@');
    if (email.size() > 100 || at == 0 || at == std::string_view::npos ||
        email.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view domain = email.substr(at + 1);
    // An empty domain has no dot, so it is refused before front() and back() are called, which
    // must not happen on an empty view.
    if (domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.') return false;
    return std::ranges::none_of(email, [](char c) {
        // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
        // there and count as control characters. The bar is refused because it separates the
        // fields of the text answers.
        return static_cast<unsigned char>(c) <= ' ' || c == '|' || c == '<' || c == '>' || c == 0x7F;
    });
}

bool IsPasswordAllowed(std::string_view password) {
    return password.size() >= MinPasswordLength && password.size() <= MaxPasswordLength;
}

}  // namespace

// Must be called with the lock held and returns with it held, but lets go of it during the slow
// hash so that other requests go on. Pointers into _accounts taken before the call must not be
// used after it; callers look the account up again. No value means that all the slots are taken.
std::optional<std::string> ShooterAccountsServer::HashUnlocked(Lock& lock, const std::string& password) {
    if (_hashing >= MostHashesAtOnce) return std::nullopt;
    // Raised before the lock is released, so that the next request sees the slot as taken; the
    // counter changes only under the lock.
    ++_hashing;
    lock.unlock();
    std::string hash = HashPassword(password);
    lock.lock();
    --_hashing;
    return hash;
}

// Takes its slot from the same four as HashUnlocked. No value means not checked, which is not the
// same as false, so callers test for it first. The hash is read while the lock is free, so it must
// be the caller's own copy and never a reference into _accounts.
std::optional<bool> ShooterAccountsServer::CheckUnlocked(Lock& lock, const std::string& password,
                                                         const std::string& hash) {
    if (_hashing >= MostHashesAtOnce) return std::nullopt;
    ++_hashing;
    lock.unlock();
    const bool right = CheckPassword(password, hash);
    lock.lock();
    --_hashing;
    return right;
}

// The field "appAuth" picks the way in. The lock is handed on only to the sign-in with a password,
// as the other ways hash none.
HttpResponse ShooterAccountsServer::Login(const HttpRequest& request, const Form& form, Lock& lock) {
    if (Field(form, "appAuth") == "mirelo") return OwnLogin(request.PeerAddress, form, lock);
    // A remembered session comes back with its token, never a password; the answer holds the next token.
    if (Field(form, "appAuth") == "session") {
        const ShooterAccount* caller = Caller(request);
        // App users are refused here even with a valid token; their way in is a ticket.
        if (!caller || !caller->AppUser.empty()) return Refused(401, "The session has ended.");
        ShooterAccount account = *caller;
        const std::string device = DeviceIdOf(form);
        // The session's token is the owner's: its place is his from now on.
        const std::string key = NoteRightSignIn(account, request.PeerAddress, DeviceKeyOf(form), true);
        account.Ip = request.PeerAddress;
        if (!device.empty()) account.Device = device;
        return Session(std::move(account), key);
    }
    if (Field(form, "appAuth") != "app") return Refused(400, "Sign in with the app or an account of the game.");
    return AppLogin(request.PeerAddress, form);
}

// Trusts the checked ticket for who the user is, not the form. A user without an account gets 401
// and none is made; that is Register's work.
HttpResponse ShooterAccountsServer::AppLogin(const std::string& address, const Form& form) {
    const std::optional<TicketHolder> holder = _tickets.Check(Field(form, "ticket"));
    if (!holder) return Refused(403, "The ticket is refused.");
    const ShooterAccount* found = FindAppUser(holder->UserId);
    if (!found) return Refused(401, "Account doesn't exist.");

    ShooterAccount account = *found;
    account.Ip = address;
    if (const std::string device = DeviceIdOf(form); !device.empty()) account.Device = device;
    // A ban outlasts any role. Otherwise roles only rise here: admin is set over whatever stands,
    // moderator only over the default, so an admin is not lowered. The staff list or the ticket's
    // account type is enough by itself.
    if (account.Status != static_cast<int32_t>(AccountRole::Banned)) {
        const std::string staff = StaffRole(account);
        if (staff == "admin" || holder->Account == AccountType::Developer || holder->Account == AccountType::Admin) {
            account.Status = static_cast<int32_t>(AccountRole::Admin);
        } else if ((staff == "moderator" || holder->Account == AccountType::VipModerator) &&
                   account.Status == static_cast<int32_t>(AccountRole::Default)) {
            account.Status = static_cast<int32_t>(AccountRole::Moderator);
        }
    }
    // Without a device key, the answer has no "devicekey" line.
    return Session(std::move(account));
}

// The common end of the sign-ins. It commits the account it is given, so callers make their
// changes to the copy first and need no commit of their own.
HttpResponse ShooterAccountsServer::Session(ShooterAccount account, const std::string& deviceKey) {
    // A new sign-in ends the session before it.
    const std::string token = ToHex(SecureRandomBytes(TokenBytes));
    // The account keeps only the hash; the token itself leaves once, in this answer, and cannot be
    // read back later.
    account.TokenHash = Sha256Hex(token);
    account.LastSeen = _clock.UtcNow().UnixSeconds();
    Commit(account);
    const std::string key = deviceKey.empty() ? std::string() : "devicekey|" + deviceKey + "\n";
    return Success("\n" + UserRecord(account) + "token|" + token + "\n" + key);
}

// Changes only the account passed in, and the caller has to commit it. With five attempts allowed,
// the first wrong password returns 4 and the fourth 1; the fifth sets the lock and returns 0.
int ShooterAccountsServer::NoteWrongPassword(ShooterAccount& account) {
    const int64_t now = _clock.UtcNow().UnixSeconds();
    if (++account.FailedSignIns >= _settings.MaxSignInAttempts) {
        // Cleared along with the lock, so that all the attempts are there again when it ends.
        account.FailedSignIns = 0;
        // Dividing by 1s gives a plain count of seconds: a lock time of 15 minutes is 900.
        account.LockedUntil = now + _settings.LockTime / 1s;
        Log::Warning("[Accounts] {} is locked after failed sign-ins.", account.LoginName);
        return 0;
    }
    return _settings.MaxSignInAttempts - account.FailedSignIns;
}

// Locks are asked about first, then the password is checked with the server's lock released, then
// the account is looked up again and judged as it now stands. Only a right password on a confirmed
// account reaches Session.
HttpResponse ShooterAccountsServer::OwnLogin(const std::string& address, const Form& form, Lock& lock) {
    // The seconds that the lock has left, by which the client's lock window counts.
    const auto locked = [&](int64_t until) {
        // At least 1, so that a lock in its last moment does not announce a wait of 0 seconds.
        const int64_t left = std::max<int64_t>(1, until - _clock.UtcNow().UnixSeconds());
        return Refused(429, "Too many failed sign-ins; wait " + std::to_string(left) + " s.");
    };
    const std::string name = Field(form, "name");
    const std::string device = DeviceIdOf(form);
    const std::string deviceKey = DeviceKeyOf(form);
    const ShooterAccount* found = FindLoginName(name);
    // Where the account signed in from before, its guessers elsewhere hold nothing up: an address that it knows, or a
    // device that holds the key it was given. An id that the device names itself is anybody's to copy.
    const bool known = found && IsKnownPlace(*found, address, deviceKey);
    // Stands before the password check, so a locked try costs no hash and takes none of the slots.
    if (const int64_t until = SignInLockEnd(name, address, known); until > _clock.UtcNow().UnixSeconds()) {
        return locked(until);
    }
    // A lock that the holder's own wrong passwords put on the account, at a change of his password.
    if (found && found->LockedUntil > _clock.UtcNow().UnixSeconds()) return locked(found->LockedUntil);
    // An unknown name, or one without a password, is checked all the same, against a hash of nothing: its answer
    // takes as long as a known name's.
    const bool real = found && !found->PasswordHash.empty();
    // Id and hash are copied because the entry behind "found" may change or go while the lock is
    // released. Id 0 is only a filler: "real" is tested again after the check.
    const int64_t id = real ? found->Id : 0;
    const std::string hash = real ? found->PasswordHash : _decoyHash;
    const std::optional<bool> checked = CheckUnlocked(lock, Field(form, "password"), hash);
    if (!checked) return Busy();
    // The account as it stands now: another request may have changed it meanwhile.
    const auto now = _accounts.find(id);
    found = real && now != _accounts.end() ? &now->second : nullptr;
    // Asked a second time, since wrong tries at a password change may have locked the account
    // while the hash ran.
    if (found && found->LockedUntil > _clock.UtcNow().UnixSeconds()) return locked(found->LockedUntil);
    // A hash that has changed meanwhile fails too, because the password was checked against the
    // old one. An unknown name ends here with the same words as a wrong password.
    if (!*checked || !found || found->PasswordHash != hash) {
        const int left = NoteWrongSignIn(name, address, known);
        return Refused(401, "Wrong user name or password; attempts left: " + std::to_string(left));
    }
    // Said only after the right password, so others do not learn from it that the account exists
    // and is unconfirmed.
    if (!found->EmailConfirmed) return Text(200, NotActive);
    ShooterAccount account = *found;
    const std::string key = NoteRightSignIn(account, address, deviceKey, known);
    account.FailedSignIns = 0;
    account.Ip = address;
    if (!device.empty()) account.Device = device;
    // The same rule as in AppLogin, with the staff list alone to go by: a ban stays, and moderator
    // never replaces a higher role.
    if (account.Status != static_cast<int32_t>(AccountRole::Banned)) {
        const std::string staff = StaffRole(account);
        if (staff == "admin") account.Status = static_cast<int32_t>(AccountRole::Admin);
        if (staff == "moderator" && account.Status == static_cast<int32_t>(AccountRole::Default)) {
            account.Status = static_cast<int32_t>(AccountRole::Moderator);
        }
    }
    return Session(std::move(account), key);
}

// Cheap checks come first, then the allowance of the address, then the hash. The new account gets
// no session: its owner signs in after opening the mailed link.
HttpResponse ShooterAccountsServer::OwnRegister(const std::string& address, const Form& form, Lock& lock) {
    const std::string name = Field(form, "name");
    const std::string nick = Field(form, "nick");
    const std::string password = Field(form, "password");
    const std::string email = Field(form, "email");
    // Login names follow the nick rules, and never look like the names or ids that the app's users get.
    const bool looksLikeAppUser =
        ParseInt(name) || ((name.size() > 1 && (name[0] == 'u' || name[0] == 'U') && ParseInt(name.substr(1))));
    // Register names app users "u" and their id, so "17", "u17" and "U17" are all refused here.
    if (!IsNickAllowed(name) || name.find(' ') != std::string::npos || looksLikeAppUser) {
        return Refused(400, "The login name is not allowed.");
    }
    if (!IsNickAllowed(nick)) return Refused(400, "The nick name is not allowed.");
    if (!IsPasswordAllowed(password)) return Refused(400, "The password is too short.");
    if (!IsEmailAllowed(email)) return Text(200, InvalidEmail);
    // No value means no conflict. It looks at the live accounts at each call, which is why it can
    // be asked before the hash, to save the work, and once more after it. Addresses are compared
    // without regard to case.
    const auto conflict = [&]() -> std::optional<HttpResponse> {
        if (FindLoginName(name)) return Text(200, UserAlreadyRegistered);
        if (std::ranges::any_of(_accounts,
                                [&](const auto& entry) { return ToLower(entry.second.Email) == ToLower(email); })) {
            return Text(200, EmailExists);
        }
        if (IsNickTaken(nick, 0)) return Text(200, NickAlreadyTaken);
        return std::nullopt;
    };
    if (auto refused = conflict()) return *refused;
    const int64_t now = _clock.UtcNow().UnixSeconds();
    // A sign-up that finds the server busy is not counted against its address.
    if (_hashing >= MostHashesAtOnce) return Busy();
    // Take uses up one sign-up of the address, so it comes after the checks that cost nothing: a
    // form with a bad nick or a taken name is not counted.
    if (!_signUpsByAddress.Take(address, now)) {
        return Refused(429, "Too many sign-ups from this address; try again in an hour.");
    }
    // The lock has been held since the count of hashes was tested above, so a slot is still free
    // at this point.
    const std::optional<std::string> hashed = HashUnlocked(lock, password);
    if (!hashed) return Busy();
    const std::string hash = *hashed;
    // Another sign-up may have taken the name, the address or the nick while the hash ran.
    if (auto refused = conflict()) return *refused;

    // _nextId is read only now, after the hash: the lock is held from here until it is raised, so
    // two sign-ups cannot get the same id.
    ShooterAccount account{.Id = _nextId,
                           .LoginName = name,
                           .Nick = nick,
                           .Coins = CoinsText(_settings.Content.InitialCoins),
                           .Date = TodayText(_clock),
                           .Email = email,
                           .PasswordHash = hash,
                           .EmailConfirmed = false};
    // Writes the key's hash into the account, so it must come before the commit, or the mailed
    // link would match nothing.
    const std::string link = MailConfirmation(account);
    Commit(account, {SequenceDocument()});
    _nextId = account.Id + 1;
    // This mail counts toward the mailbox's allowance, but the result is not looked at: the first
    // confirmation is sent either way.
    _mailsByMail.Take(ToLower(email), now);
    Mail(account.Email, link);
    Log::Info("[Accounts] Account {} signed up.", account.LoginName);
    return Success();
}

// Sends nothing itself. It puts a new key's hash and the time into the account and returns the
// mail's text; the caller commits, then mails. The new hash replaces the old, so only the latest
// link works.
std::string ShooterAccountsServer::MailConfirmation(ShooterAccount& account) {
    const std::string key = ToHex(SecureRandomBytes(16));
    account.ConfirmKeyHash = Sha256Hex(key);
    account.ConfirmMailedAt = _clock.UtcNow().UnixSeconds();
    return "Confirm the e-mail address of " + account.LoginName + ": " + _server.Address() + "/confirm?key=" + key;
}

HttpResponse ShooterAccountsServer::ResendConfirmation(const std::string& address, const Form& form) {
    // One answer whether the address is unconfirmed, confirmed or unknown: nobody learns which addresses have accounts.
    const HttpResponse sent = Text(202, "sent");
    const int64_t now = _clock.UtcNow().UnixSeconds();
    // Counted before the mailbox is looked up, so asking for unknown ones uses up the allowance as
    // well.
    if (!_mailsByAddress.Take(address, now))
        return Refused(429, "Too many mails asked from this address; wait an hour.");
    const std::string email = ToLower(Field(form, "email"));
    for (const auto& [id, found] : _accounts) {
        // Accounts made by Register are given no e-mail, and an empty field would match them;
        // hence the test for empty.
        if (email.empty() || found.EmailConfirmed || ToLower(found.Email) != email) continue;
        // The interval is tested first, so asking too soon does not use up the mailbox's
        // allowance: after a mail at 1000 the next can go at 1060.
        if (found.ConfirmMailedAt + ResendEachSeconds > now || !_mailsByMail.Take(email, now)) return sent;
        ShooterAccount account = found;
        const std::string link = MailConfirmation(account);
        Commit(account);
        Mail(account.Email, link);
        return sent;
    }
    return sent;
}

// Only hashes are stored, so the key from the link is hashed and compared with each account still
// waiting. Clearing the hash makes the link work once; a second visit gets the 404.
HttpResponse ShooterAccountsServer::ConfirmEmail(const HttpRequest& request) {
    const std::string hash = Sha256Hex(request.Query("key"));
    for (const auto& [id, found] : _accounts) {
        if (found.EmailConfirmed || found.ConfirmKeyHash.empty() || !SecretsEqual(found.ConfirmKeyHash, hash)) continue;
        ShooterAccount account = found;
        account.EmailConfirmed = true;
        account.ConfirmKeyHash.clear();
        Commit(account);
        return Text(200, "Your e-mail address is confirmed; you can sign in now.");
    }
    return Refused(404, "This link is unknown or has been used.");
}

// Hashes twice, once to check the old password and once for the new, and the lock is released both
// times. So the account is looked up three times and its hash compared after each wait.
HttpResponse ShooterAccountsServer::ChangePassword(int64_t caller, const Form& form, Lock& lock) {
    const auto before = _accounts.find(caller);
    if (before == _accounts.end() || before->second.PasswordHash.empty()) return Refused(403, "Not for this account.");
    // The current password is a sign-in's: its wrong tries count, and lock, as the sign-in's do.
    if (before->second.LockedUntil > _clock.UtcNow().UnixSeconds()) {
        return Refused(429, "Too many failed sign-ins; wait.");
    }
    const std::string next = Field(form, "data");
    // Tested before the old password is checked, so an unfit new one costs neither a hash nor an
    // attempt.
    if (!IsPasswordAllowed(next)) return Refused(400, "The password is too short.");
    const std::string hash = before->second.PasswordHash;
    const std::optional<bool> checked = CheckUnlocked(lock, Field(form, "password"), hash);
    if (!checked) return Busy();
    const bool right = *checked;
    const auto now = _accounts.find(caller);
    // If the password changed during the check, the result says nothing about the present one: the
    // try is neither accepted nor counted as wrong.
    if (now == _accounts.end() || now->second.PasswordHash != hash) return Refused(409, "The account has changed.");
    if (!right) {
        // The count is kept in the account and committed at once. The try that sets the lock is
        // answered with 429, those before it with the code for a wrong password.
        ShooterAccount account = now->second;
        const int left = NoteWrongPassword(account);
        Commit(account);
        return left == 0 ? Refused(429, "Too many failed sign-ins; wait.") : Text(200, PasswordIncorrect);
    }
    const std::optional<std::string> hashed = HashUnlocked(lock, next);
    if (!hashed) return Busy();
    const std::string nextHash = *hashed;
    const auto after = _accounts.find(caller);
    // A reset or another change that finished during the second hash wins, and this one is
    // refused.
    if (after == _accounts.end() || after->second.PasswordHash != hash) return Refused(409, "The account has changed.");
    // Copied from the entry as it is now, so whatever else changed during the two hashes is kept.
    ShooterAccount account = after->second;
    account.PasswordHash = nextHash;
    account.FailedSignIns = 0;
    Commit(account);
    return Success();
}

HttpResponse ShooterAccountsServer::RequestReset(const std::string& address, const Form& form) {
    const int64_t now = _clock.UtcNow().UnixSeconds();
    if (!_mailsByAddress.Take(address, now))
        return Refused(429, "Too many mails asked from this address; wait an hour.");
    const ShooterAccount* found = FindLoginName(Field(form, "id"));
    const std::string email = Field(form, "email");
    // An unknown name, an account without a password, an unconfirmed address and one that does not
    // match all get the same answer.
    if (!found || found->PasswordHash.empty() || !found->EmailConfirmed || email.empty() ||
        ToLower(found->Email) != ToLower(email)) {
        return Text(200, UserAndEmailNotFound);
    }
    // The allowance is the same one that confirmation mails use. It is touched only once name and
    // address match, so wrong guesses do not use it up.
    if (!_mailsByMail.Take(ToLower(found->Email), now)) {
        return Refused(429, "Enough reset mails went to this address; wait an hour.");
    }
    std::string key = "LS-";
    // Eight places with 32 letters each make 32 to the power of 8, about 1.1 million million keys.
    for (int i = 0; i < 8; ++i) key += ResetKeyLetters[SecureRandomInt(0, 32)];
    ShooterAccount account = *found;
    // Replaces an earlier key's hash, so only the newest mailed key works.
    account.ResetKeyHash = Sha256Hex(key);
    // With a lifetime of 30 minutes, a key made at second 10,000 is stored with 11,800; Reset
    // takes it up to 11,799.
    account.ResetExpiry = now + _settings.ResetKeyLifetime / 1s;
    Commit(account);
    Mail(account.Email, "Your reset key for " + account.LoginName + " is " + key + "; it works once, for 30 minutes.");
    return Success();
}

HttpResponse ShooterAccountsServer::Reset(const std::string& address, const Form& form, Lock& lock) {
    const ShooterAccount* found = FindLoginName(Field(form, "id"));
    const std::string key = Field(form, "data");
    if (!found || found->ResetKeyHash.empty() || found->ResetExpiry <= _clock.UtcNow().UnixSeconds() ||
        !SecretsEqual(Sha256Hex(key), found->ResetKeyHash)) {
        return Refused(403, "The reset key is wrong or has expired.");
    }
    const std::string password = Field(form, "password");
    // Refused before anything is changed, so the key can still be used with a better password.
    if (!IsPasswordAllowed(password)) return Refused(400, "The password is too short.");
    // Kept as copies, because "found" must not be used once HashUnlocked has let go of the lock.
    const int64_t id = found->Id;
    const std::string keyHash = found->ResetKeyHash;
    const std::optional<std::string> hash = HashUnlocked(lock, password);
    if (!hash) return Busy();
    const auto now = _accounts.find(id);
    // The key works once: a second use that raced this one finds it gone.
    if (now == _accounts.end() || now->second.ResetKeyHash != keyHash) {
        return Refused(403, "The reset key is wrong or has expired.");
    }
    ShooterAccount account = now->second;
    account.PasswordHash = *hash;
    account.ResetKeyHash.clear();
    account.ResetExpiry = 0;
    // Whoever has the mailed key has shown that the mailbox is his, so the count of failed tries
    // and the lock are lifted too.
    account.FailedSignIns = 0;
    account.LockedUntil = 0;
    // Whoever held the old password holds no session either.
    account.TokenHash.clear();
    // Works on the copy before the commit, so that what it notes on the account is saved with the
    // new password.
    NoteMailedOwner(account, address);
    Commit(account);
    return Success();
}

// With the stored hash gone, the token matches this account no longer. Nothing else of the account
// is changed here.
HttpResponse ShooterAccountsServer::SignOut(const HttpRequest& request) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    ShooterAccount account = *caller;
    account.TokenHash.clear();
    Commit(account);
    return Success();
}

// Makes the account of an app user, who is known by the ticket and has no password or e-mail here.
// No session is opened; the user signs in through AppLogin afterwards. Nothing is hashed, so the
// lock is not released and one check for conflicts is enough.
HttpResponse ShooterAccountsServer::Register(const Form& form) {
    if (Field(form, "appAuth") != "app") return Refused(400, "Sign up with the app.");
    const std::optional<TicketHolder> holder = _tickets.Check(Field(form, "ticket"));
    if (!holder) return Refused(403, "The ticket is refused.");
    // Asked before the nick is looked at, so a user who already has an account hears so whatever
    // nick he sent.
    if (FindAppUser(holder->UserId)) return Text(200, UserAlreadyRegistered);
    const std::string nick = Field(form, "nick");
    if (!IsNickAllowed(nick)) return Refused(400, "The nick name is not allowed.");
    if (IsNickTaken(nick, 0)) return Text(200, NickAlreadyTaken);

    // With 17 as the next id the login name is "u17", a form that OwnRegister keeps free.
    ShooterAccount account{.Id = _nextId,
                           .LoginName = "u" + std::to_string(_nextId),
                           .Nick = nick,
                           .AppUser = holder->UserId,
                           .Coins = CoinsText(_settings.Content.InitialCoins),
                           .Date = TodayText(_clock)};
    Commit(account, {SequenceDocument()});
    // Raised only after the commit has returned.
    _nextId = account.Id + 1;
    Log::Info("[Accounts] Account {} made for an app user.", account.LoginName);
    return Success();
}

}  // namespace pelmix::shooter
