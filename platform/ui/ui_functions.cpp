/*
 * Answers calls from QML, turning Qt strings into standard ones where a helper or the icon table
 * needs them. It keeps no state between calls, so their order does not matter. A sound is not
 * played here but passed on as a signal to whatever is connected.
 */
#include "platform/ui/ui_functions.h"

#include <algorithm>

#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

struct Glyph {
    std::string_view Name;
    char16_t Code;
};

constexpr Glyph Glyphs[] = {
#include "icon_glyphs.inc"
};

}  // namespace

QString UiFunctions::display(const QString& text, bool persianDigits, bool markup) const {
    return DisplayText(text, persianDigits, markup);
}

QString UiFunctions::digits(const QString& text) const {
    return ToPersianDigits(text);
}

QString UiFunctions::escapeMarkup(const QString& text) const {
    return ToQt(EscapeMarkup(ToStd(text)));
}

QString UiFunctions::initial(const QString& name) const {
    // Digits, spaces and signs before the first letter are skipped, so "7 ali" gives "A".
    const auto letter = std::ranges::find_if(name, [](QChar character) { return character.isLetter(); });
    return letter == name.end() ? QString() : QString(letter->toUpper());
}

QString UiFunctions::glyph(const QString& name) const {
    // An empty name returns before the search and so logs no warning.
    if (name.isEmpty()) {
        return {};
    }
    // The match is exact and case-sensitive, and the first of two equal names wins.
    const auto* found = std::ranges::find(Glyphs, ToStd(name), &Glyph::Name);
    if (found == std::end(Glyphs)) {
        qWarning("The icon font has no icon named \"%s\"", qUtf8Printable(name));
        return {};
    }
    return QChar(found->Code);
}

void UiFunctions::play(const QString& sound) {
    if (!sound.isEmpty()) {
        emit soundRequested(sound);
    }
}

}  // namespace pelmix
