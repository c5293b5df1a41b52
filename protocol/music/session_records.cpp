/*
 * Copies text byte by byte into a form that can stand between the quotes of a JSON string.
 */
#include "protocol/music/session_records.h"

namespace pelmix {

std::string JsonEscape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') escaped += '\\';
        // Compared as unsigned, since the bytes of a Persian letter are negative in a signed char
        // and would become spaces.
        escaped += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
    }
    return escaped;
}

}  // namespace pelmix
