/*
 * Cleans names that players choose and escapes text for the log. A name is repaired and widened to
 * code points, then separators and control characters become spaces, tags are cut and blanks run
 * together. Leftover brackets go after that, and trimming and the length cut come last because the
 * earlier steps change both.
 */
#include "shooter/net/names.h"

#include <fmt/format.h>

#include "platform/text/unicode.h"

namespace pelmix::shooter {
namespace {

bool IsControl(char32_t c) {
    // C0, DEL and C1, and the invisible marks that reorder or hide text.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000;
}

bool IsSeparator(char32_t c) {
    return c == U'|' || c == U',' || c == U'&';
}

// Rich text's tags are a "<", a letter, a "/" or a "#", then anything up to the next ">".
std::u32string WithoutTags(std::u32string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'<' && i + 1 < text.size()) {
            const char32_t next = text[i + 1];
            const bool tagLike =
                next == U'/' || next == U'#' || (next >= U'a' && next <= U'z') || (next >= U'A' && next <= U'Z');
            const size_t close = text.find(U'>', i + 1);
            if (tagLike && close != std::u32string_view::npos) {
                // The jump lands on the ">" and the loop's increment steps past it, so
                // "<b>Bob</b>" gives "Bob". A "<" with no later ">" is kept here.
                i = close;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

std::string NormaliseName(std::string_view name, size_t maxLength) {
    std::u32string kept;
    for (const char32_t c : ToUtf32(RepairUtf8(name))) {
        if (IsControl(c) || IsSeparator(c)) {
            kept.push_back(U' ');
        } else {
            kept.push_back(c);
        }
    }
    std::u32string out;
    for (const char32_t c : WithoutTags(kept)) {
        if (IsBlank(c)) {
            if (!out.empty() && out.back() != U' ') out.push_back(U' ');
            continue;
        }
        out.push_back(c);
    }
    // A tag split by a separator or a control character leaves its brackets; they go too.
    std::erase_if(out, [](char32_t c) { return c == U'<' || c == U'>'; });
    while (!out.empty() && out.back() == U' ') out.pop_back();
    // Removing a bracket can leave a space in front, as in "< Bob".
    if (!out.empty() && out.front() == U' ') out.erase(out.begin());
    // This counts code points, so the cut cannot split a UTF-8 sequence. "Bob Smith" cut to 4 ends
    // in a space, hence the second trim.
    if (out.size() > maxLength) out.resize(maxLength);
    while (!out.empty() && out.back() == U' ') out.pop_back();
    return ToUtf8(out);
}

std::string LogSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte of 0x80 or more is negative and would count as below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            // Doubling the backslash keeps a typed "\n" distinct from an escaped line break.
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace pelmix::shooter
