// The match's chat line as the server passes it on; the other match codes' rows are in relay_rules.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelmix::shooter {

// Characters, not bytes, of one chat line.
inline constexpr size_t MaxChatCharacters = 200;
enum class MessageTarget { All = 0, Team = 1 };

// The line as everybody is to see it: valid UTF-8, no markup tags of the match's rich text, at most 200 characters.
std::string SanitizeChatLine(std::string_view line);

}  // namespace pelmix::shooter
