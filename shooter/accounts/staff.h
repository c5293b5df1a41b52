// What staff do from the administration screens: look an account up, ban and restore it, change its role, reset its
// statistics, change its coins, and answer support tickets. The rules are the account server's, by the token's role;
// only its answer counts, and a failed request changes nothing here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/accounts/account_session.h"

namespace pelmix::shooter {

struct SupportTicketInfo {
    std::string Title;
    std::string Message;
    std::string Reply;
    int64_t Id = 0;
    std::string User;
};

// One row of the paged account list.
struct AdminUserRow {
    int64_t Id = 0;
    std::string LoginName;
    std::string Nick;
    int64_t Kills = 0;
    int64_t Score = 0;
    // The 0-based role index.
    int Status = 0;
    // Pieces of "purchases" split at "-".
    int Purchases = 0;
    // Minutes.
    int64_t PlayTime = 0;
};

struct AdminUserPage {
    std::vector<AdminUserRow> Users;
    // Accounts in all pages.
    int64_t Total = 0;
};

// The backend's totals: accounts, those seen this week, the banned, and the minutes played by all.
struct BackendTotals {
    int64_t Players = 0;
    int64_t LastPlayers = 0;
    int64_t Banned = 0;
    int64_t Minutes = 0;
};

// What the backend says of its own set-up, line by line: each result has a mark, 1 good, 0 bad, -1 neutral.
struct DiagnosticReport {
    struct Line {
        std::string Title;
        std::string Value;
        int Mark = -1;
    };
    std::vector<Line> Results;
    // "[*] " lines that say what to mend.
    std::string LogText;
    // The panel's log line when the exchange failed or the answer was not the diagnostic's.
    std::string PanelLog;

    // "[*] " and the text, a line of what to mend.
    void AppendDiagnosticLine(std::string_view value);
    void AppendResultLine(std::string title, std::string value, int positive);
};

// The example address the settings ship with.
inline constexpr std::string_view ExampleHostPath = "https://www.example.com/accounts/";

class zv_AdminOperations {
public:
    explicit zv_AdminOperations(zv_DataBase& session) : _session(session) {}

    // The account of that login name or nick, as the server gives it.
    Task<std::optional<LoginUserInfo>> Search(std::string name);
    // The log line: "Player banned", or why not.
    Task<std::string> Ban(std::string loginName, std::string reason);
    Task<std::string> UnBan(std::string loginName);
    // The server's new balance; nothing when it refused or did not answer.
    Task<std::optional<int64_t>> UpdateCoins(int64_t accountId, int coinId, int64_t amount, bool add);
    Task<bool> ResetStats(int64_t accountId);
    // The account's role by its 0-based place in the role list.
    Task<bool> ChangeStatus(std::string loginName, int status);

    // The open tickets, the list replaced by each answer; "Reply..." is only the field's placeholder.
    Task<bool> LoadTickets();
    Task<bool> Reply(int64_t ticketId, std::string reply);
    // A page of accounts, counting pages from 1; nothing when there are none or the request failed.
    Task<std::optional<AdminUserPage>> UserList(int usersPerPage, int page);
    Task<std::optional<BackendTotals>> Statistics();
    // Asks the backend's diagnostic and judges its answer against this client's settings.
    Task<DiagnosticReport> RunDiagnostic(std::string gameVersion);
    // The results of a diagnostic answer (status 202, JSON); a body that is no answer gives only "Diagnostic error.".
    static DiagnosticReport ShowResults(std::string_view body, const zv_SeltraDataBase& settings,
                                        std::string_view gameVersion);

    const std::vector<SupportTicketInfo>& Tickets() const { return _tickets; }
    void ForgetTickets() { _tickets.clear(); }
    static constexpr std::string_view ReplyPlaceholder = "Reply...";

private:
    zv_DataBase& _session;
    std::vector<SupportTicketInfo> _tickets;
};

}  // namespace pelmix::shooter
