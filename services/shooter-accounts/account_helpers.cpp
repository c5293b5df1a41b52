/*
 * Small functions without state that the account commands share: they build answers, read form
 * fields strictly and turn account figures into text and back. A field that is missing or
 * malformed becomes an empty string, a null or a 0 rather than an exception, so the callers decide
 * what that means.
 */
#include "services/shooter-accounts/account_helpers.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <fmt/format.h>

#include "platform/crypto/crypto.h"
#include "platform/text/strings.h"

namespace pelmix::shooter::accounts {

HttpResponse Text(int status, std::string body) {
    return {.Status = status, .Body = std::move(body)};
}

HttpResponse Success(std::string rest) {
    return Text(200, "success" + rest);
}

HttpResponse Refused(int status, std::string_view why) {
    return Text(status, std::string(why));
}

// A field that is absent and one that is sent empty look the same to the caller.
std::string Field(const std::map<std::string, std::string>& form, const std::string& name) {
    const auto found = form.find(name);
    return found == form.end() ? std::string() : found->second;
}

std::optional<int64_t> ParseInt(std::string_view text) {
    // Eighteen digits are at most 999,999,999,999,999,999, which fits an int64_t, so the loop
    // below needs no overflow check. Signs and blanks are refused too, so the result is never
    // negative.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The day is the UTC one, whatever the machine's time zone; the padding makes such texts sort by
// date.
std::string TodayText(const Clock& clock) {
    const std::chrono::sys_seconds now{std::chrono::seconds(clock.UtcNow().UnixSeconds())};
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

std::string FiguresStamp(const ShooterAccount& account) {
    // The "|" keeps neighbours apart: 1 kill and 23 deaths must not hash like 12 kills and 3
    // deaths. Sixteen hex digits, 64 bits, are enough to notice a change.
    return Sha256Hex(fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", account.Nick, account.Kills, account.Deaths,
                                 account.Score, account.PlayTime, account.Status, account.Coins, account.Purchases,
                                 account.Clan, account.ClanInvitations))
        .substr(0, 16);
}

bool IsBanned(const ShooterAccount& account) {
    return account.Status == static_cast<int32_t>(AccountRole::Banned);
}

int64_t SaturatingAdd(int64_t total, int64_t more) {
    int64_t sum = 0;
    // Only two numbers of the same sign can overflow, so the sign of `more` tells which end was
    // passed. Without overflow, 5 and -8 make -3, which becomes 0.
    if (__builtin_add_overflow(total, more, &sum)) return more > 0 ? std::numeric_limits<int64_t>::max() : 0;
    return std::max<int64_t>(sum, 0);
}

// {5, 0, 12} becomes "5&0&12", the form that LoginBalances reads; an empty list becomes "0", never
// an empty text.
std::string CoinsText(const std::vector<int64_t>& coins) {
    std::vector<std::string> parts;
    for (const int64_t coin : coins) parts.push_back(std::to_string(coin));
    return parts.empty() ? "0" : Join(parts, "&");
}

// The account's balances, one a coin type of the content; a missing or unreadable one is 0.
std::vector<int64_t> LoginBalances(std::string_view text, size_t coins) {
    std::vector<int64_t> balances;
    for (const std::string& part : Split(text, "&")) balances.push_back(ParseInt(part).value_or(0));
    // Surplus balances are cut and absent ones filled with 0: "5&x" with three coin types gives 5,
    // 0, 0. At least one balance comes back even when the content has no coins.
    balances.resize(std::max<size_t>(coins, 1), 0);
    return balances;
}

// A value of the user record ends at its first "|" and the record's line at a line feed.
bool FitsRecord(std::string_view value) {
    return value.find_first_of("|\r\n") == std::string_view::npos;
}

std::string DeviceIdOf(const std::map<std::string, std::string>& form) {
    const std::string device = Field(form, "deviceId");
    const bool plain = std::ranges::all_of(device, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    // An empty id passes the test of its characters, as all_of holds for no characters, and falls
    // to the length here.
    return plain && device.size() >= 8 && device.size() <= 80 ? device : std::string();
}

std::string DeviceKeyOf(const std::map<std::string, std::string>& form) {
    const std::string key = Field(form, "deviceKey");
    const bool hex = std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    // 64 hex digits are the 32 random bytes of a key that NoteRightSignIn makes; capitals are
    // refused.
    return hex && key.size() == 64 ? key : std::string();
}

}  // namespace pelmix::shooter::accounts
