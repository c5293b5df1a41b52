/*
 * Converts the match's tagged text to HTML, or strips its tags, in one pass from left to right. At
 * each position ReadTag decides whether a complete, valid tag starts there; if so the caller skips
 * its whole length, otherwise one character is taken as plain text. The HTML path keeps a stack of
 * open tags so that its output is properly nested whatever the input.
 */
#include "shooter/core/rich_text.h"

#include <cctype>
#include <vector>

namespace pelmix::shooter {

namespace {

struct Tag {
    enum Kind { Bold, Color, Size } What;
    bool Closing = false;
    std::string Value;
    size_t Length = 0;
};

// Accepts a hash with 3, 6 or 8 hex digits, or a name made only of letters. The value goes into an
// HTML attribute unescaped, so quotes and brackets must be refused here.
bool IsColour(std::string_view value) {
    if (value.empty()) return false;
    if (value[0] == '#') {
        if (value.size() != 4 && value.size() != 7 && value.size() != 9) return false;
        for (char c : value.substr(1)) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        }
        return true;
    }
    for (char c : value) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The tag at the start of the text, when it is one of ours.
bool ReadTag(std::string_view text, Tag& tag) {
    size_t end = text.find('>');
    if (text.empty() || text[0] != '<' || end == std::string_view::npos) return false;
    std::string_view inside = text.substr(1, end - 1);
    // Length and Closing are filled in before the tag is known to be valid, so callers may use
    // them only when ReadTag returns true.
    tag.Length = end + 1;
    tag.Closing = !inside.empty() && inside[0] == '/';
    if (tag.Closing) inside.remove_prefix(1);
    std::string_view name = inside.substr(0, inside.find('='));
    std::string_view value = name.size() < inside.size() ? inside.substr(name.size() + 1) : std::string_view();
    if (name == "b")
        tag.What = Tag::Bold;
    else if (name == "color")
        tag.What = Tag::Color;
    else if (name == "size")
        tag.What = Tag::Size;
    else
        return false;
    if (tag.Closing) return value.empty();
    if (tag.What == Tag::Bold) return value.empty();
    if (tag.What == Tag::Color) {
        if (!IsColour(value)) return false;
    } else {
        // A size is one to four digits without sign, unit or fraction: "24" passes, "24px" does
        // not and the tag is then shown as text.
        if (value.empty() || value.size() > 4) return false;
        for (char c : value) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
    }
    tag.Value = value;
    return true;
}

// An eight-digit colour carries its alpha last; the labels take it first.
std::string QtColour(const std::string& value) {
    // For example "#11223344" becomes "#44112233". Shorter hex forms and names carry no alpha to
    // move and pass unchanged.
    if (value.size() == 9 && value[0] == '#') return "#" + value.substr(7, 2) + value.substr(1, 6);
    return value;
}

}  // namespace

std::string GameRichTextToHtml(std::string_view text) {
    std::string out;
    // Only the innermost open tag can be closed. With bold and then colour open, a closing bold is
    // dropped, and both are closed at the end, colour first.
    std::vector<Tag::Kind> open;
    for (size_t i = 0; i < text.size();) {
        Tag tag;
        if (ReadTag(text.substr(i), tag)) {
            i += tag.Length;
            if (tag.Closing) {
                // A closing tag without its opening one is dropped, as are those left open at the end.
                if (open.empty() || open.back() != tag.What) continue;
                open.pop_back();
                out += tag.What == Tag::Bold ? "</b>" : tag.What == Tag::Color ? "</font>" : "</span>";
            } else {
                open.push_back(tag.What);
                if (tag.What == Tag::Bold)
                    out += "<b>";
                else if (tag.What == Tag::Color)
                    out += "<font color=\"" + QtColour(tag.Value) + "\">";
                else
                    out += "<span style=\"font-size:" + tag.Value + "px\">";
            }
            continue;
        }
        char c = text[i++];
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "<br/>"; break;
            default: out += c;
        }
    }
    while (!open.empty()) {
        Tag::Kind kind = open.back();
        open.pop_back();
        out += kind == Tag::Bold ? "</b>" : kind == Tag::Color ? "</font>" : "</span>";
    }
    return out;
}

// Removes the tags that ReadTag accepts, including closing ones that match nothing. The rest is
// copied as it is, without HTML escaping, so the result is plain text and not markup.
std::string StripGameRichText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        Tag tag;
        if (ReadTag(text.substr(i), tag)) {
            i += tag.Length;
            continue;
        }
        out += text[i++];
    }
    return out;
}

}  // namespace pelmix::shooter
