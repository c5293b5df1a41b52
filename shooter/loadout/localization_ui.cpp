/*
 * Turns a binding's keys into the string that its label shows. A search through a small constant
 * table gives each key's singular or plural, and `Text` then joins, fills in, appends and cases,
 * in that order. Nothing is cached, so a changed key or flag shows at the next call of `Text`.
 */
#include "shooter/loadout/localization_ui.h"

#include <array>
#include <utility>

#include "platform/text/strings.h"
#include "shooter/loadout/lobby_rules.h"

namespace pelmix::shooter {
namespace {

struct TableEntry {
    std::string_view Key, Singular, Plural;
};

// The lobby's keyed texts.
constexpr std::array Table = {
    TableEntry{"norooms", NoRoomsText, NoRoomsText}, TableEntry{"wrongpassword", WrongRoomPassword, WrongRoomPassword},
    TableEntry{"minute", "minute", "minutes"},       TableEntry{"player", "player", "players"},
    TableEntry{"round", "round", "rounds"},          TableEntry{"ms", "ms", "ms"},
};

// Each word's first letter upper, the rest lower; words are split at white space.
std::string TitleCase(std::string_view text) {
    // Lowering the whole text first leaves only the words' first letters to raise.
    std::string lower = ToLower(text), titled;
    bool wordStart = true;
    for (size_t i = 0; i < lower.size();) {
        const unsigned char lead = static_cast<unsigned char>(lower[i]);
        // The lead byte gives the UTF-8 letter's length, so a letter of several bytes reaches
        // `ToUpper` whole; `substr` stops at the end if the last letter is cut short.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view letter = std::string_view(lower).substr(i, length);
        titled += wordStart ? ToUpper(letter) : std::string(letter);
        wordStart = letter == " " || letter == "\t" || letter == "\n";
        i += length;
    }
    return titled;
}

}  // namespace

std::string LocalizedText(std::string_view key, bool plural) {
    for (const TableEntry& entry : Table) {
        if (entry.Key == key) return std::string(plural ? entry.Plural : entry.Singular);
    }
    // With no entry, "kill" gives "kill" or "kills"; an empty key stays empty even in the plural.
    return plural && !key.empty() ? std::string(key) + "s" : std::string(key);
}

std::string zv_LocalizationUI::Text() const {
    if (ManuallyAssignId && StringID.empty()) return {};
    std::string text;
    if (!StringID.empty()) {
        text = LocalizedText(StringID, Plural);
    } else {
        std::vector<std::string> pieces;
        for (const std::string& id : StringIDs) pieces.push_back(LocalizedText(id, Plural));
        text = Join(pieces, " ");
    }
    // The pattern is filled before anything is appended, and casing comes last, so `ExtraString`
    // is cased with the rest. With both flags, "{0} left" and "5" give "5 left 5".
    if (FormatedText) text = ReplaceAll(text, "{0}", ExtraString);
    if (Extra && !ExtraString.empty()) text += (text.empty() ? "" : " ") + ExtraString;
    switch (StringCase) {
        case TextCase::Upper: return ToUpper(text);
        case TextCase::Lower: return ToLower(text);
        case TextCase::Title: return TitleCase(text);
        case TextCase::Default: break;
    }
    return text;
}

void zv_LocalizationUI::SetStringID(std::string id) {
    StringID = std::move(id);
}

std::string zv_LocalizationUI::Counted(int count, std::string_view key) {
    // Zero and negative counts take the plural too: "0 minutes".
    return std::to_string(count) + " " + LocalizedText(key, count != 1);
}

}  // namespace pelmix::shooter
