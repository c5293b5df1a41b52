/*
 * Turns staff actions into form posts to the account server, and its replies into typed values,
 * messages or booleans. Each request method is a coroutine that waits for one post, or for two
 * when a looked-up account is banned, and judges the reply before it hands a value on. Replies
 * come in several shapes: JSON for the account page and the diagnostic, "|"-separated pieces for
 * records and totals, short texts for the rest. A failure comes back as an empty optional, false,
 * a message or a report, according to the method. Support tickets are the one thing kept between
 * calls.
 */
#include "shooter/accounts/staff.h"

#include <fmt/format.h>
#include <charconv>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {
namespace {

// from_chars stops at the first character that does not fit and leaves value alone when it fails,
// so "12abc" gives 12, while "", "abc" and a number too large for 64 bits give 0. A 0 is therefore
// no proof that the server sent one; UpdateCoins checks for digits before it relies on the result.
int64_t Number(std::string_view text) {
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The page's answer: "success", then the page as JSON.
std::optional<AdminUserPage> ReadUserPage(std::string_view text) {
    // A JsonError from any row, even the last, drops the whole page, so the caller gets either all
    // rows or none.
    try {
        const JsonValue page = JsonValue::Parse(text);
        if (!page["users"].IsList()) return std::nullopt;
        AdminUserPage result{.Total = page["total"].AsInt()};
        for (const JsonValue& user : page["users"].AsList()) {
            // Only the number of purchases is kept: "1,0-2,6" has two pieces and gives 2. Empty
            // text is handled apart, so an account without purchases counts 0 whatever Split makes
            // of an empty string.
            const std::string purchases = user["purchases"].AsString();
            result.Users.push_back({.Id = user["id"].AsInt(),
                                    .LoginName = user["name"].AsString(),
                                    .Nick = user["nick"].AsString(),
                                    .Kills = user["kills"].AsInt(),
                                    .Score = user["score"].AsInt(),
                                    .Status = static_cast<int>(user["status"].AsInt()),
                                    .Purchases = purchases.empty() ? 0 : static_cast<int>(Split(purchases, "-").size()),
                                    .PlayTime = user["playtime"].AsInt()});
        }
        return result;
    } catch (const JsonError&) {
        Log::Warning("[Admin] Unexpected account page: {}", LogSafe(std::string(text)));
        return std::nullopt;
    }
}

}  // namespace

// A failed request, a 204, an unreadable page and a page without rows all end in the same empty
// optional, so a returned page has at least one row. Only the log tells the cases apart, and an
// unreadable page leaves two lines there: the parser's warning and "No users found".
Task<std::optional<AdminUserPage>> zv_AdminOperations::UserList(int usersPerPage, int page) {
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Admin),
                                                                    {{"type", DBCommands::ADMIN_GET_USERLIST},
                                                                     {"count", std::to_string(usersPerPage)},
                                                                     {"page", std::to_string(page)}});
    if (result.isError()) {
        Log::Warning("[Admin] The account page failed: {}", LogSafe(result.Describe()));
        co_return std::nullopt;
    }
    // A 204 has no body. It is sorted out before the parser, which would otherwise report the
    // empty text as an unexpected page.
    std::optional<AdminUserPage> users = result.HTTPCode == 204 ? std::nullopt : ReadUserPage(result.Text());
    if (!users || users->Users.empty()) {
        Log::Info("No users found");
        co_return std::nullopt;
    }
    co_return users;
}

Task<std::optional<BackendTotals>> zv_AdminOperations::Statistics() {
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Admin),
                                                                    {{"type", DBCommands::ADMIN_GET_DB_STATS}});
    // The totals are pieces 1 to 4; piece 0 comes before them and is not a number to show. A reply
    // such as "success|120|30|4|9000" gives 120 players, 30 seen this week, 4 banned and 9000
    // minutes. Pieces beyond the fifth are ignored.
    const std::vector<std::string> pieces = Split(result.RawText, "|");
    if (!result.isSuccess() || pieces.size() < 5) {
        Log::Warning("[Admin] The totals failed: {}", LogSafe(result.Describe()));
        co_return std::nullopt;
    }
    // The values fill the struct in its declared order and all have the same type, so reordering
    // its fields would swap the totals without an error from the compiler.
    co_return BackendTotals{Number(pieces[1]), Number(pieces[2]), Number(pieces[3]), Number(pieces[4])};
}

void DiagnosticReport::AppendDiagnosticLine(std::string_view value) {
    LogText += fmt::format("[*] {}\n", value);
}

// Despite its name, positive is stored as the line's Mark and so may be -1 as well as 0 and 1.
void DiagnosticReport::AppendResultLine(std::string title, std::string value, int positive) {
    Results.push_back({std::move(title), std::move(value), positive});
}

// Each way out gives a report. A failed exchange or a status other than 202 fills PanelLog and no
// results, with a hint in LogText for 404, 401 and 403; a 202 goes on to ShowResults, which leaves
// PanelLog empty. gameVersion is taken by value because it is still needed after the wait, when a
// caller's temporary string would be gone.
Task<DiagnosticReport> zv_AdminOperations::RunDiagnostic(std::string gameVersion) {
    const zv_SeltraDataBase& settings = _session.Data();
    const MireloResult result = co_await _session.WebRequest().POST(settings.GetUrl(URLType::Creator), {{"type", "6"}});
    if (result.isError()) {
        DiagnosticReport report{.PanelLog = "Error: " + result.ErrorText};
        const auto line = [&](std::string_view text) { report.AppendDiagnosticLine(text); };
        if (result.HTTPCode == 404) {
            line("The URL set in SeltraDataBase -> PhpHostPath is not reachable, make sure that it is right.");
            if (ToLower(settings.PhpHostPath).starts_with("https")) {
                line(
                    "You defined a HTTPS URL, make sure you have a valid SSL Certificated in your server, otherwise "
                    "use HTTP.");
            }
        } else if (result.HTTPCode == 401) {
            line(
                "The directory of URL set in SeltraDataBase -> PhpHostPath doesn't have execute permissions and "
                "required authentication.");
        } else if (result.HTTPCode == 403) {
            line("The directory of URL set in SeltraDataBase -> PhpHostPath doesn't have execute permission.");
        }
        co_return report;
    }
    // Some other page at that address may well answer 200. Its text is shown as it came instead of
    // being read as a diagnostic.
    if (result.HTTPCode != 202) {
        co_return DiagnosticReport{.PanelLog = fmt::format("Wrong Response ({}): {}", result.HTTPCode, result.RawText)};
    }
    co_return ShowResults(result.RawText, settings, gameVersion);
}

// Sends nothing and works from its arguments alone, so it can be given any body. The rows come in
// the order of the code below, not in that of the JSON. URL and HTTPS are judged from the client's
// settings, the other rows from the server's answer.
DiagnosticReport zv_AdminOperations::ShowResults(std::string_view body, const zv_SeltraDataBase& settings,
                                                 std::string_view gameVersion) {
    DiagnosticReport report;
    const auto line = [&](std::string_view text) { report.AppendDiagnosticLine(text); };
    JsonValue data;
    try {
        // The catch is empty because a failed parse leaves data as it was built, and the object
        // check below then refuses it together with JSON that has no object under "data".
        data = JsonValue::Parse(body)["data"];
    } catch (const JsonError&) {
    }
    if (!data.IsObject()) {
        line("Diagnostic error.");
        return report;
    }
    // A result, and when it is bad the line that says what to mend, written before it.
    const auto result = [&](std::string title, bool good, std::string value, std::string_view whenBad) {
        if (!good) line(whenBad);
        report.AppendResultLine(std::move(title), std::move(value), good ? 1 : 0);
    };
    // A server lists only the states it has: one it does not name gets no row, rather than a default passed off as
    // its answer.
    const auto given = [&](std::string_view name) { return !data[name].IsNull(); };
    // A state that the server leaves out would read as false here, and so as a fault. That is why
    // each use of flag comes after given.
    const auto flag = [&](std::string_view name) { return data[name].AsBool(false); };
    const auto present = [&](std::string_view name, std::string title, std::string_view whenBad) {
        if (given(name)) result(std::move(title), flag(name), flag(name) ? "Present" : "Not Found", whenBad);
    };

    // The whole text is compared, so any address other than exactly the example one counts as
    // assigned.
    const bool exampleUrl = settings.PhpHostPath == ExampleHostPath;
    result("URL", !exampleUrl, exampleUrl ? "Example Url" : "Assigned",
           "Still using the example URL, make sure to assign your own URL in SeltraDataBase -> PhpHostPath");
    // Marked -1: the row informs, and plain HTTP is not counted as a bad result.
    report.AppendResultLine("Using HTTPS", settings.PhpHostPath.starts_with("https") ? "Yes" : "No", -1);
    if (given("db_reacheable")) {
        result("DataBase Connection", flag("db_reacheable"), flag("db_reacheable") ? "Reachable" : "Unreachable",
               "Can't establish connection with the DataBase, make sure your setup your DB information in the "
               "zv_Common.php script in your server.");
    }
    if (given("db_info_changed")) {
        result("DataBase Credentials", flag("db_info_changed"), flag("db_info_changed") ? "Defined" : "Undefined",
               "You haven't set up your database credentials in zv_Common.php");
    }
    if (given("db_table")) {
        result("DataBase Tables", flag("db_table"), flag("db_table") ? "Created" : "Not Found",
               "One or more tables were not found in the database, make sure you did run the table creation from "
               "the Mirelo Pro setup documentation.");
    }
    if (given("phpversion")) report.AppendResultLine("PHP Version", data["phpversion"].AsString("Undefined"), -1);
    // This row does not ask given first. A server that names no version reads as "0", so a client
    // "1.0" sees "0 No Match" with mark 0. The texts must be equal: "1.0" and "1.0.0" do not
    // match.
    const std::string version = data["game_version"].AsString("0");
    result("Game Version", version == gameVersion, version == gameVersion ? version : version + " No Match",
           "Server-side defined game version and client game version doesn't match, make sure to match them "
           "(zv_Common.php -> GAME_VERSION and GameData -> GameVersion)");
    // This client speaks to its server over TLS only: its own peer-to-peer encryption is off.
    if (given("p2p")) {
        // The one flag where true is the bad answer: true gives "Enabled", mark 0 and the hint,
        // false gives "Disabled" and mark 1.
        const bool p2p = flag("p2p");
        result("Peer To Peer Encryption", !p2p, p2p ? "Enabled" : "Disabled",
               "Peer To Peer enable status from server and client side doesn't match,  make sure to match them "
               "(zv_Common.php -> PER_TO_PER_ENCRYPTION and SeltraDataBase -> Peer To Peer Encryption)");
    }
    present("seclib_exist", "Security Library",
            "The phpseclib is not present in your server directory, make sure to upload it.");
    // A missing mailer script adds a hint but no row, and one that is there leaves no trace in the
    // report.
    if (given("mail_script") && !flag("mail_script")) {
        line(
            "The Mailer script was not found, if you upgrade from an older version, make sure to update your PHP "
            "scripts.");
    }
    present("mailer_exist", "Mailer Library",
            "The phpmailer is not present in your server directory, make sure to upload it.");
    present("shop_ready", "Shop Addon", "Shop addon is enabled but the server script has not been uploaded yet.");
    present("clan_ready", "Clan Addon",
            "Clan System addon is enabled but the server script has not been uploaded yet.");
    return report;
}

// The account's pieces have fixed places: 1 is the login name, 9 the id. Coins in piece 10 and the
// date in piece 11 are optional, so a reply of ten pieces still gives an account, with no coins
// entered.
Task<std::optional<LoginUserInfo>> zv_AdminOperations::Search(std::string name) {
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Admin), {{"name", name}, {"type", DBCommands::ADMIN_GET_USER_STATS}});
    const std::vector<std::string> pieces = Split(result.RawText, "|");
    // The count is checked before any piece is read, which keeps pieces[9] in range. A refusal can
    // arrive without a transport error, so piece 0 must hold "success" as well.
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
    // A banned account's record says why and by whom, as its ban record tells the staff.
    if (info.Role == _session.Data().GetRoleRef("banned")) {
        // The search may have been made by nick, so the ban list is asked for the login name that
        // the first reply gave.
        const MireloResult ban =
            co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::BanList),
                                                {{"typ", DBCommands::BANLIST_EXIST_ACCOUNT}, {"name", info.LoginName}});
        // A ban record that cannot be had does not spoil the search: the account is still
        // returned, just without the two ban entries.
        if (const std::optional<BanUserInfo> record = BanUserInfo::Parse(ban.RawText); record && !ban.isError()) {
            info.rawData["ban_reason"] = record->reason;
            info.rawData["banned_by"] = record->by;
        }
    }
    co_return info;
}

Task<std::string> zv_AdminOperations::Ban(std::string loginName, std::string reason) {
    // A reason of blanks alone is refused before anything is sent. The trimmed text serves only
    // this check; the reason goes out as typed.
    if (Trim(reason).empty()) co_return "Write an reason to ban this user.";
    // No author: the server writes the token's nick.
    const MireloResult result =
        co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Admin),
                                            {{"name", loginName}, {"data", reason}, {"type", DBCommands::ADMIN_BAN}});
    if (result.isSuccess()) co_return "Player banned";
    // The server's own words come first. The transport's error text is used when there is no body,
    // as when the server was not reached.
    co_return result.RawText.empty() ? result.ErrorText : result.RawText;
}

Task<std::string> zv_AdminOperations::UnBan(std::string loginName) {
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Admin), {{"name", loginName}, {"type", DBCommands::ADMIN_UNBAN}});
    if (result.isSuccess()) co_return "Player account restored";
    co_return result.RawText.empty() ? result.ErrorText : result.RawText;
}

// amount is never negative; the direction travels in "key". To take 50 coins away, pass 50 with
// add false, which sends "2".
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
    // An accepted change answers with the new total, so "success1000" gives 1000. Without the
    // digit check Number would turn any other text into 0, which would pass for an empty balance.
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
    // The confirmation is the word "done", not the "success" of the other staff calls, hence
    // isEqual in place of isSuccess.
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
    // Cleared only after a good reply, so a failed load leaves the earlier tickets in place.
    _tickets.clear();
    for (const std::string& record : Split(result.RawText, "&&")) {
        if (record.size() <= 2) continue;
        const std::vector<std::string> fields = Split(record, "|");
        if (fields.size() < 5) continue;
        _tickets.push_back({fields[0], fields[1], fields[2], Number(fields[3]), fields[4]});
    }
    co_return true;
}

// A sent reply does not touch the ticket list; the ticket changes or goes only with the next
// LoadTickets or ForgetTickets.
Task<bool> zv_AdminOperations::Reply(int64_t ticketId, std::string reply) {
    if (Trim(reply).empty()) co_return false;
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Support),
        {{"id", std::to_string(ticketId)}, {"reply", reply}, {"type", DBCommands::SUPPORT_REPLY_TICKET}});
    co_return result.isSuccess();
}

}  // namespace pelmix::shooter
