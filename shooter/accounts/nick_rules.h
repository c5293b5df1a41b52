// What a shooter nick may be: shown to every player, in lists, records and on the HUD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmix::shooter {

inline constexpr size_t MinAccountNickLength = 3;
inline constexpr size_t MaxAccountNickLength = 16;

// The English words that players try first; the account settings' filter starts with them.
const std::vector<std::string>& DefaultUserNameFilters();

// 3 to 16 letters of the English alphabet, digits, "_" and blanks, and no forbidden word.
bool IsNickAllowed(std::string_view nick);

// Two nicks are the same one whatever their letter case and outer blanks.
std::string NickKey(std::string_view nick);

}  // namespace pelmix::shooter
