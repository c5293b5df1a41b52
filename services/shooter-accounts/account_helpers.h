// What the account server's commands share: answers, form fields, numbers and the coin text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/clock.h"
#include "platform/http/http_message.h"
#include "services/shooter-accounts/accounts_server.h"

namespace pelmix::shooter::accounts {

// The kinds of the stored documents.
inline constexpr const char* AccountKind = "account";
inline constexpr const char* SequenceKind = "sequence";
inline constexpr const char* BannedAddressKind = "banned-address";
inline constexpr const char* BannedDeviceKind = "banned-device";
inline constexpr const char* VoucherKind = "voucher";
inline constexpr const char* ReportKind = "match-report";
inline constexpr const char* SeasonKind = "season";
// The client's error codes that more than one command gives.
inline constexpr const char* UserNotFound = "8";
inline constexpr const char* NickAlreadyTaken = "11";

HttpResponse Text(int status, std::string body);
// "success", and what follows it.
HttpResponse Success(std::string rest = {});
HttpResponse Refused(int status, std::string_view why);
std::string Field(const std::map<std::string, std::string>& form, const std::string& name);
std::optional<int64_t> ParseInt(std::string_view text);
std::string TodayText(const Clock& clock);
bool IsBanned(const ShooterAccount& account);
// What changes with every figure of the account that the server writes (coins, totals, role, items, clan), and
// with nothing a sign-in writes.
std::string FiguresStamp(const ShooterAccount& account);
// A total's growth: it stops at the largest number rather than wrap, and never falls below 0.
int64_t SaturatingAdd(int64_t total, int64_t more);
std::string CoinsText(const std::vector<int64_t>& coins);
// The account's balances, one a coin type of the content; a missing or unreadable one is 0.
std::vector<int64_t> LoginBalances(std::string_view text, size_t coins);
// A value of the user record ends at its first "|" and the record's line at a line feed.
bool FitsRecord(std::string_view value);
// The form's "deviceId" when it is one a client makes: 8 to 80 letters, digits, "-" and "_"; else empty.
std::string DeviceIdOf(const std::map<std::string, std::string>& form);
// The form's "deviceKey" when it has the shape of the keys that the server gives its devices; else empty.
std::string DeviceKeyOf(const std::map<std::string, std::string>& form);

}  // namespace pelmix::shooter::accounts
