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
    const std::vector<SupportTicketInfo>& Tickets() const { return _tickets; }
    static constexpr std::string_view ReplyPlaceholder = "Reply...";

private:
    zv_DataBase& _session;
    std::vector<SupportTicketInfo> _tickets;
};

}  // namespace pelmix::shooter
