// The type keys of the games still to come, which no folder holds yet.
#pragma once

#include <string_view>

namespace pelmix::to_come {
inline constexpr std::string_view Zodyak = "zodyak";
inline constexpr std::string_view Jh = "jh";
inline constexpr std::string_view Singer = "singer";
inline constexpr std::string_view Tank = "tank";
inline constexpr std::string_view Godfather = "godfather";
inline constexpr std::string_view Dotx = "dotx";
}  // namespace pelmix::to_come
