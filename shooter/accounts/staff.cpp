#include "shooter/accounts/staff.h"

#include <charconv>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {
namespace {

int64_t Number(std::string_view text) {
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

Task<std::optional<LoginUserInfo>> zv_AdminOperations::Search(std::string name) {
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Admin), {{"name", name}, {"type", DBCommands::ADMIN_GET_USER_STATS}});
    const std::vector<std::string> pieces = Split(result.RawText, "|");
    if (result.isError() || pieces.size() < 10 || pieces[0].find("success") == std::string::npos) {
        co_return std::nullopt;
    }
    LoginUserInfo info;
    info.LoginName = pieces[1];
    info.Kills = Number(pieces[2]);
    info.Deaths = Number(pieces[3]);
    info.Score = Number(pieces[4]);
    info.SavedIP = pieces[5];
    info.Role = static_cast<int>(Number(pieces[6]));
    info.PlayTime = Number(pieces[7]);
    info.NickName = pieces[8];
    info.ID = Number(pieces[9]);
    if (pieces.size() > 10) info.Coins = LoginUserInfo::ParseCoins(pieces[10]).value_or(std::vector<int64_t>{});
    if (pieces.size() > 11) info.rawData["user_date"] = pieces[11];
    co_return info;
}

Task<std::string> zv_AdminOperations::Ban(std::string loginName, std::string reason) {
    if (Trim(reason).empty()) co_return "Write an reason to ban this user.";
    // No author: the server writes the token's nick.
    const MireloResult result =
        co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Admin),
                                            {{"name", loginName}, {"data", reason}, {"type", DBCommands::ADMIN_BAN}});
    if (result.isSuccess()) co_return "Player banned";
    co_return result.RawText.empty() ? result.ErrorText : result.RawText;
}

Task<std::string> zv_AdminOperations::UnBan(std::string loginName) {
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Admin), {{"name", loginName}, {"type", DBCommands::ADMIN_UNBAN}});
    if (result.isSuccess()) co_return "Player account restored";
    co_return result.RawText.empty() ? result.ErrorText : result.RawText;
}

Task<std::optional<int64_t>> zv_AdminOperations::UpdateCoins(int64_t accountId, int coinId, int64_t amount, bool add) {
    if (amount < 1) {
        Log::Info("Coins have to be > 0 to request an update operation.");
        co_return std::nullopt;
    }
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::DataBase),
                                                                    {{"id", std::to_string(accountId)},
                                                                     {"typ", DBCommands::DATABASE_UPDATE_USER_COINS},
                                                                     {"values", std::to_string(amount)},
                                                                     {"param", std::to_string(coinId)},
                                                                     {"key", add ? "1" : "2"}});
    const std::string total = result.Text();
    if (!result.isSuccess() || !IsAsciiDigits(total)) {
        Log::Warning("[Admin] The coins were not changed: {}", LogSafe(result.Describe()));
        co_return std::nullopt;
    }
    Log::Info("User coins updated, the new total is: {}", total);
    co_return Number(total);
}

Task<bool> zv_AdminOperations::ResetStats(int64_t accountId) {
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Admin),
        {{"name", std::to_string(accountId)}, {"type", DBCommands::ADMIN_UPDATE_VALUES}});
    co_return !result.isError() && result.isEqual("done");
}

Task<bool> zv_AdminOperations::ChangeStatus(std::string loginName, int status) {
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Admin),
        {{"name", loginName}, {"type", DBCommands::ADMIN_CHANGE_USER_STATUS}, {"data", std::to_string(status)}});
    if (!result.isSuccess()) Log::Warning("[Admin] The role was not changed: {}", LogSafe(result.Describe()));
    co_return result.isSuccess();
}

Task<bool> zv_AdminOperations::LoadTickets() {
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Support),
                                                                    {{"type", DBCommands::SUPPORT_GET_TICKETS}});
    if (result.isError()) co_return false;
    _tickets.clear();
    for (const std::string& record : Split(result.RawText, "&&")) {
        if (record.size() <= 2) continue;
        const std::vector<std::string> fields = Split(record, "|");
        if (fields.size() < 5) continue;
        _tickets.push_back({fields[0], fields[1], fields[2], Number(fields[3]), fields[4]});
    }
    co_return true;
}

Task<bool> zv_AdminOperations::Reply(int64_t ticketId, std::string reply) {
    if (Trim(reply).empty()) co_return false;
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Support),
        {{"id", std::to_string(ticketId)}, {"reply", reply}, {"type", DBCommands::SUPPORT_REPLY_TICKET}});
    co_return result.isSuccess();
}

}  // namespace pelmix::shooter
