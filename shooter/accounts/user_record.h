// The signed-in player as the account server describes him: the user record of the sign-in reply, the coin list
// text and the meta data kept beside the account.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelmix::shooter {

enum class AuthenticationType : int32_t { Mirelo = 0, App = 8 };

// The battle pass's progress; the server's, shown to the player.
struct SeasonInfo {
    int CurrentSeason = 0;
    int PassXP = 0;
    int Pass = 0;
    std::vector<bool> Claims;
    // What of `PassXP` skips bought; a coin reward waits for the rest to reach its level.
    int SkippedXP = 0;
};

struct zv_UserMetaData {
    struct DateEntries {
        std::string key;
        // 100-nanosecond ticks since the start of year 1, UTC.
        int64_t date = 0;
    };
    struct RawData {
        std::string WeaponsLoadouts;
        int ClassKit = 0;
        int Avatar = 0;
        int CallingCard = 0;
        std::vector<DateEntries> dateEntries;
        SeasonInfo SeasonData;
    };
    RawData rawData;

    std::string ToString() const;
    // Unknown members are ignored and missing ones keep their defaults; nothing when it is no JSON object.
    static std::optional<zv_UserMetaData> Parse(std::string_view json);
    void AddDateEntry(const std::string& key, int64_t dateInTicks);
};

struct LoginUserInfo {
    int64_t ID = 0;
    std::string LoginName;
    std::string NickName;
    // 64-bit: a long-lived account's totals pass 2^31.
    int64_t Kills = 0;
    int64_t Deaths = 0;
    int64_t Score = 0;
    std::vector<int64_t> Coins;
    int64_t PlayTime = 0;
    // The address the server saw at start-up, and the one it keeps for the account.
    std::string IP;
    std::string SavedIP;
    zv_UserMetaData metaData;
    std::vector<std::string> FriendList;
    // The zero-based place in the settings' role list; -1 for none.
    int Role = -1;
    std::map<std::string, std::string> rawData;
    AuthenticationType authenticationType = AuthenticationType::Mirelo;
    int64_t ClanId = -1;
    std::string Purchases;

    // Fills the record from the reply's keys; false when a required key is missing or not a number.
    bool ParseFullData(const std::map<std::string, std::string>& data);
    // "100&0&25" → three balances; a part that is not a number is 0. Nothing for an empty or bad single coin.
    static std::optional<std::vector<int64_t>> ParseCoins(std::string_view text);
    void SetCoinLocally(int coinID, int64_t amount);
    void SetFriends(std::string_view line);
    bool HaveAClan() const { return ClanId != -1; }
};

// The sign-in reply: "success" on its first line, then "key|value" lines. Nothing when it is none, or a key comes
// twice.
std::optional<std::map<std::string, std::string>> ParseLoginData(std::string_view body);

}  // namespace pelmix::shooter
