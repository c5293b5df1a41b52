// The names that players choose, as the server keeps and shows them: nick names and room names without control
// characters, rich-text tags or the separators that lists are written with, of a bounded length; and any name as a
// log line may hold it.
#pragma once

#include <string>
#include <string_view>

namespace pelmix::shooter {

// The longest nick name and room name, in characters.
constexpr size_t MaxNickLength = 24;
constexpr size_t MaxRoomNameLength = 32;

// The name with control characters, tags ("<b>", "<color=#f00>") and the separators "|", "," and "&" taken out,
// blanks run together and trimmed, cut to `maxLength` characters; empty when nothing is left.
std::string NormaliseName(std::string_view name, size_t maxLength);
inline std::string NormaliseNick(std::string_view nick) {
    return NormaliseName(nick, MaxNickLength);
}
inline std::string NormaliseRoomName(std::string_view name) {
    return NormaliseName(name, MaxRoomNameLength);
}
// The text with every control character written as an escape ("\n", "\x07"), so that it stays on its log line.
std::string LogSafe(std::string_view text);

}  // namespace pelmix::shooter
