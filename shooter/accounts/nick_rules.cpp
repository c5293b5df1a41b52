/*
 * Decides whether a nick is acceptable by its length, its characters and a word list, in that
 * order, and reduces a nick to a key that is equal for nicks differing only in ASCII case or outer
 * blanks.
 */
#include "shooter/accounts/nick_rules.h"

#include <algorithm>
#include <vector>

#include "platform/text/strings.h"
#include "server/connections/name_filter.h"

namespace pelmix::shooter {
namespace {

// Plain ranges keep the answer independent of the locale and refuse each byte of a multi-byte
// UTF-8 letter.
bool IsNickCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

}  // namespace

const std::vector<std::string>& DefaultUserNameFilters() {
    static const std::vector<std::string> words = {
        "fuck",   "shit", "bitch",  "cunt", "dick", "cock",  "pussy",  "whore",   "slut",    "nigger", "nigga",
        "faggot", "fag",  "retard", "rape", "porn", "penis", "vagina", "asshole", "bastard", "admin",  "moderator",
    };
    return words;
}

bool IsNickAllowed(std::string_view nick) {
    // Beside the app's own list.
    static const NameFilter filter(DefaultUserNameFilters());
    if (nick.size() < MinAccountNickLength || nick.size() > MaxAccountNickLength) return false;
    if (!std::ranges::all_of(nick, IsNickCharacter)) return false;
    // Blanks are allowed characters, so " a " passes both checks above; trimmed, it has one
    // character and is refused here.
    if (Trim(nick).size() < MinAccountNickLength) return false;
    return !filter.IsNameInvalid(nick);
}

std::string NickKey(std::string_view nick) {
    return ToLower(Trim(nick));
}

}  // namespace pelmix::shooter
