#include "shooter/accounts/user_record.h"

#include <charconv>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {
namespace {

std::optional<int64_t> Integer(std::string_view text) {
    int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

std::string zv_UserMetaData::ToString() const {
    JsonValue::Elements dates;
    for (const DateEntries& entry : rawData.dateEntries) {
        dates.push_back(JsonValue::Object({{"key", entry.key}, {"date", entry.date}}));
    }
    JsonValue::Elements claims;
    for (const bool claim : rawData.SeasonData.Claims) claims.emplace_back(claim);
    return JsonValue::Object(
               {{"rawData", JsonValue::Object(
                                {{"WeaponsLoadouts", rawData.WeaponsLoadouts},
                                 {"ClassKit", rawData.ClassKit},
                                 {"Avatar", rawData.Avatar},
                                 {"CallingCard", rawData.CallingCard},
                                 {"dateEntries", JsonValue::List(std::move(dates))},
                                 {"SeasonData", JsonValue::Object({{"CurrentSeason", rawData.SeasonData.CurrentSeason},
                                                                   {"PassXP", rawData.SeasonData.PassXP},
                                                                   {"Pass", rawData.SeasonData.Pass},
                                                                   {"Claims", JsonValue::List(std::move(claims))},
                                                                   {"SkippedXP", rawData.SeasonData.SkippedXP}})}})}})
        .ToString();
}

std::optional<zv_UserMetaData> zv_UserMetaData::Parse(std::string_view json) {
    JsonValue root;
    try {
        root = JsonValue::Parse(json);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    if (!root.IsObject()) return std::nullopt;
    const JsonValue& raw = root["rawData"];
    zv_UserMetaData meta;
    meta.rawData.WeaponsLoadouts = raw["WeaponsLoadouts"].AsString();
    meta.rawData.ClassKit = static_cast<int>(raw["ClassKit"].AsInt());
    meta.rawData.Avatar = static_cast<int>(raw["Avatar"].AsInt());
    meta.rawData.CallingCard = static_cast<int>(raw["CallingCard"].AsInt());
    if (raw["dateEntries"].IsList()) {
        for (const JsonValue& entry : raw["dateEntries"].AsList()) {
            meta.rawData.dateEntries.push_back({entry["key"].AsString(), entry["date"].AsInt()});
        }
    }
    const JsonValue& season = raw["SeasonData"];
    meta.rawData.SeasonData.CurrentSeason = static_cast<int>(season["CurrentSeason"].AsInt());
    meta.rawData.SeasonData.PassXP = static_cast<int>(season["PassXP"].AsInt());
    meta.rawData.SeasonData.Pass = static_cast<int>(season["Pass"].AsInt());
    meta.rawData.SeasonData.SkippedXP = static_cast<int>(season["SkippedXP"].AsInt());
    if (season["Claims"].IsList()) {
        for (const JsonValue& claim : season["Claims"].AsList())
            meta.rawData.SeasonData.Claims.push_back(claim.AsBool());
    }
    return meta;
}

void zv_UserMetaData::AddDateEntry(const std::string& key, int64_t dateInTicks) {
    for (DateEntries& entry : rawData.dateEntries) {
        if (entry.key == key) {
            entry.date = dateInTicks;
            return;
        }
    }
    rawData.dateEntries.push_back({key, dateInTicks});
}

bool LoginUserInfo::ParseFullData(const std::map<std::string, std::string>& data) {
    const auto text = [&](const char* key) -> const std::string* {
        const auto found = data.find(key);
        return found == data.end() ? nullptr : &found->second;
    };
    for (const char* key : {"name", "nick", "kills", "deaths", "score", "playtime", "status", "id", "friends", "coins",
                            "ip", "purchases", "meta", "clan", "clan_invitations"}) {
        if (!text(key)) return false;
    }
    const auto kills = Integer(*text("kills"));
    const auto deaths = Integer(*text("deaths"));
    const auto score = Integer(*text("score"));
    const auto playtime = Integer(*text("playtime"));
    const auto status = Integer(*text("status"));
    const auto id = Integer(*text("id"));
    const auto clan = Integer(*text("clan"));
    const auto coins = ParseCoins(*text("coins"));
    if (!kills || !deaths || !score || !playtime || !status || !id || !clan || !coins) return false;
    std::optional<zv_UserMetaData> meta = zv_UserMetaData{};
    if (!text("meta")->empty()) meta = zv_UserMetaData::Parse(*text("meta"));
    if (!meta) return false;

    rawData = data;
    LoginName = *text("name");
    NickName = *text("nick");
    Kills = *kills;
    Deaths = *deaths;
    Score = *score;
    PlayTime = *playtime;
    Role = static_cast<int>(*status);
    ID = *id;
    FriendList.clear();
    SetFriends(*text("friends"));
    Coins = *coins;
    SavedIP = *text("ip");
    Purchases = *text("purchases");
    metaData = *meta;
    ClanId = *clan;
    return true;
}

std::optional<std::vector<int64_t>> LoginUserInfo::ParseCoins(std::string_view text) {
    if (text.find('&') == std::string_view::npos) {
        const auto single = Integer(text);
        if (!single) return std::nullopt;
        return std::vector<int64_t>{*single};
    }
    std::vector<int64_t> coins;
    for (const std::string& part : Split(text, "&")) {
        const auto value = part.empty() ? std::optional<int64_t>(0) : Integer(part);
        if (!value) Log::Warning("Can't parse this string: {}", LogSafe(part));
        coins.push_back(value.value_or(0));
    }
    return coins;
}

void LoginUserInfo::SetCoinLocally(int coinID, int64_t amount) {
    if (coinID < 0) return;
    if (static_cast<size_t>(coinID) >= Coins.size()) Coins.resize(static_cast<size_t>(coinID) + 1, 0);
    Coins[static_cast<size_t>(coinID)] = amount;
}

void LoginUserInfo::SetFriends(std::string_view line) {
    if (line.empty()) return;
    FriendList = Split(line, "/");
}

std::optional<std::map<std::string, std::string>> ParseLoginData(std::string_view body) {
    const std::vector<std::string> lines = Split(body, "\n");
    if (lines.empty() || lines.front().find("success") == std::string::npos) return std::nullopt;
    std::map<std::string, std::string> data;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const size_t bar = lines[i].find('|');
        if (bar == std::string::npos) return std::nullopt;
        const std::string value = lines[i].substr(bar + 1);
        if (!data.emplace(lines[i].substr(0, bar), value.substr(0, value.find('|'))).second) return std::nullopt;
    }
    return data;
}

}  // namespace pelmix::shooter
