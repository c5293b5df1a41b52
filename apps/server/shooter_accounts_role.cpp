/*
 * Runs the shooter's account server. The parse leaves the staff entries and the content path as
 * plain text; Run checks the secrets and the database, sorts the staff into app users and own
 * accounts, loads the content, and makes the server only from the finished settings.
 */
#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/log/log_helper.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"

namespace pelmix {
namespace {

using namespace shooter;

constexpr const char* KeyVariable = "PELMIX_SHOOTER_ACCOUNTS_KEY";
constexpr uint16_t DefaultPort = 3110;
constexpr const char* OwnPrefix = "own:";

class ShooterAccountsRole final : public Role {
public:
    void Declare(CommandLine& settings) override {
        DeclareAddress(settings, _accounts.Http.Bind, _accounts.Http.Port);
        settings.Add("--database", _accounts.Database,
                     "Host=...;Port=...;Username=...;Database=... (give a password in PGPASSWORD)",
                     "PELMIX_SHOOTER_ACCOUNTS_DATABASE");
        settings.Add("--content", _content,
                     "The shooter's content folder, whose GameData.json gives version and coins");
        settings.Add("--outbox", _accounts.Outbox, "A file to which the mails of own accounts are written, one a line");
        settings.Add("--staff", _staff,
                     "USERID=ROLE or own:LOGIN=ROLE: an app user, or an own account by its login name, made admin or "
                     "moderator");
        DeclareTicketSecret(settings, _accounts.TicketSecret);
        settings.AddSecret("accounts-key", KeyVariable, _accounts.ServerKey,
                           "The key with which the shooter's game servers ask for accounts");
    }

    void Run(const StopSignal& stop) override {
        RequireSecret(_accounts.TicketSecret, TicketSecretVariable);
        RequireSecret(_accounts.ServerKey, KeyVariable);
        if (_accounts.Database.empty()) throw Error("--database is needed");
        // "own:maple=admin" is cut to "maple=admin" and sets OwnStaff["maple"] to "admin";
        // "42=moderator" sets Staff["42"]. A name given twice keeps its last role.
        for (const std::string& given : _staff) {
            // Each entry says which kind of account it names: an app user's id never stands for a login name.
            const bool own = given.starts_with(OwnPrefix);
            // The length is taken through a string_view because OwnPrefix is a pointer, whose
            // sizeof would not be the text's length.
            const std::string entry = own ? given.substr(std::string_view(OwnPrefix).size()) : given;
            // The first '=' divides the entry, so a name cannot contain one: "a=b=admin" yields
            // the role "b=admin" and is refused.
            const size_t equals = entry.find('=');
            const std::string role = equals == std::string::npos ? "" : entry.substr(equals + 1);
            // Refuses "=admin", which has no name, and "maple", whose role comes out empty for
            // lack of an '='. After this check, equals is a real position.
            if (equals == 0 || (role != "admin" && role != "moderator")) {
                throw Error("--staff takes USERID=ROLE or own:LOGIN=ROLE, ROLE being admin or moderator");
            }
            (own ? _accounts.OwnStaff : _accounts.Staff)[entry.substr(0, equals)] = role;
        }
        _accounts.Content = AccountsContent::Load(_content);

        SystemClock clock;
        ShooterAccountsServer server(_accounts, clock);
        AnnounceReady("shooter-accounts", server.Address());
        stop.Wait();
    }

private:
    ShooterAccountsSettings _accounts{.Http = {.Port = DefaultPort}};
    // The default path is fixed when the program is built.
    std::string _content = PELMIX_SHOOTER_CONTENT;
    std::vector<std::string> _staff;
};

}  // namespace

std::unique_ptr<Role> MakeShooterAccountsRole() {
    return std::make_unique<ShooterAccountsRole>();
}

}  // namespace pelmix
