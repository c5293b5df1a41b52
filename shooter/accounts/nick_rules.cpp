#include "shooter/accounts/nick_rules.h"

#include <algorithm>
#include <vector>

#include "platform/text/strings.h"
#include "server/connections/name_filter.h"

namespace pelmix::shooter {
namespace {

// Beside the app's own list, the English words that players try first.
const std::vector<std::string> EnglishWords = {
    "fuck",   "shit", "bitch",  "cunt", "dick", "cock",  "pussy",  "whore",   "slut",    "nigger", "nigga",
    "faggot", "fag",  "retard", "rape", "porn", "penis", "vagina", "asshole", "bastard", "admin",  "moderator",
};

bool IsNickCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

}  // namespace

bool IsNickAllowed(std::string_view nick) {
    static const NameFilter filter(EnglishWords);
    if (nick.size() < MinAccountNickLength || nick.size() > MaxAccountNickLength) return false;
    if (!std::ranges::all_of(nick, IsNickCharacter)) return false;
    if (Trim(nick).size() < MinAccountNickLength) return false;
    return !filter.IsNameInvalid(nick);
}

std::string NickKey(std::string_view nick) {
    return ToLower(Trim(nick));
}

}  // namespace pelmix::shooter
