/*
 * Prepares text for display in Qt: it sets the direction, turns game markup into Qt's styled text,
 * and swaps Latin digits for Persian ones. DisplayText runs these steps in a fixed order. Names
 * that must keep their digits are enclosed in isolate marks by NamesAsTyped or AsTyped beforehand,
 * and the digit conversion counts those marks to know what to leave alone.
 */
#include "platform/ui/qt_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace pelmix {
namespace {

constexpr char16_t PersianZero = u'۰';
constexpr QChar RightToLeftMark{0x200F};
// First strong isolate and pop directional isolate: they enclose text that is shown as typed.
constexpr char16_t IsolateStart = u'\u2068';
constexpr char16_t IsolateEnd = u'\u2069';
constexpr char16_t ThousandsSeparator = u'٬';

// Digits inside a tag (a colour) or an entity must stay as they are, as must those of text shown as typed.
QString ToPersianDigits(QString text, bool skipsTags) {
    // Brackets count only when `skipsTags` is set; in plain text such as "3 < 5" both digits are
    // converted.
    bool inTag = false;
    int isolates = 0;
    for (QChar& character : text) {
        if (skipsTags && (character == u'<' || character == u'>')) {
            inTag = character == u'<';
        } else if (character == IsolateStart || character == IsolateEnd) {
            // A closing mark without an opening one is ignored, so the count cannot go below zero
            // and upset a later isolate.
            isolates = std::max(0, isolates + (character == IsolateStart ? 1 : -1));
        } else if (!inTag && isolates == 0 && character >= u'0' && character <= u'9') {
            character = QChar(PersianZero + character.digitValue());
        }
    }
    return text;
}

QString PlainToStyled(QString text) {
    static const QRegularExpression looseAmpersand("&(?!lt;|gt;|amp;)");
    // Ampersands go first, or those of the entities added after them would be escaped again; the
    // line break goes last, so its brackets survive. The three known entities are kept: "a & b
    // &lt;" becomes "a &amp; b &lt;".
    return text.replace(looseAmpersand, "&amp;").replace(u'<', "&lt;").replace(u'>', "&gt;").replace(u'\n', "<br>");
}

QString StyledTag(const QRegularExpressionMatch& tag) {
    if (const QString colour = tag.captured("colour"); !colour.isEmpty()) {
        // Qt's own green cannot be read on the dark ground.
        if (colour == "green") return "<font color=\"#48cf82\">";
        // Markup gives the alpha last (#RRGGBBAA), Qt first.
        const bool hasAlpha = colour.startsWith(u'#') && colour.size() == 9;
        // For example, #11223380 becomes #80112233.
        return "<font color=\"" + (hasAlpha ? "#" + colour.right(2) + colour.mid(1, 6) : colour) + "\">";
    }
    const QString text = tag.captured();
    if (text == "</color>") {
        return "</font>";
    }
    // Size tags are dropped, opening and closing alike; bold, italic and underline pass as they
    // are.
    return text.contains("size") ? QString() : text;
}

QString ForceRightToLeft(QString text) {
    const bool holdsPersian =
        std::ranges::any_of(std::as_const(text), [](QChar c) { return c.direction() == QChar::DirAL; });
    // A single line whose first strong letter is already right-to-left needs no mark. With several
    // lines each one gets a mark, because every line finds its direction by itself.
    if (!holdsPersian || (text.isRightToLeft() && !text.contains(u'\n'))) {
        return text;
    }
    return RightToLeftMark + text.replace(u'\n', QString(u'\n') + RightToLeftMark);
}

}  // namespace

QString ToPersianDigits(QString text) {
    return ToPersianDigits(std::move(text), false);
}

std::string AsTyped(std::string_view text) {
    return "\u2068" + std::string(text) + "\u2069";
}

std::string NamesAsTyped(std::string_view text, std::vector<std::string> names) {
    const auto digitBesideLetter = [](const std::string& name) {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        return std::ranges::any_of(name, digit) &&
               !std::ranges::all_of(name, [&](char c) { return digit(c) || c == ' '; });
    };
    // Keeps "Ali 2" but not "1234" or "Ali". Empty names go as well, which the loop below relies
    // on: one would match everywhere without moving `at` forward.
    std::erase_if(names, [&](const std::string& name) { return !digitBesideLetter(name); });
    // The longest first, so a name is not taken for a shorter one that it begins with.
    std::ranges::sort(names, std::ranges::greater{}, &std::string::size);
    const std::string start = "\u2068";
    const std::string end = "\u2069";
    std::string kept;
    int isolates = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(start) || rest.starts_with(end)) {
            isolates = std::max(0, isolates + (rest.starts_with(start) ? 1 : -1));
            // Both marks take three bytes in UTF-8, so the size of `start` serves for either.
            kept += rest.substr(0, start.size());
            at += start.size();
            continue;
        }
        // Inside an isolate no name is looked for, so text that is already enclosed is not
        // enclosed twice.
        const auto name = isolates > 0
                              ? names.end()
                              : std::ranges::find_if(names, [&](const std::string& n) { return rest.starts_with(n); });
        if (name != names.end()) {
            kept += AsTyped(*name);
            at += name->size();
        } else {
            kept += text[at++];
        }
    }
    return kept;
}

QString PersianNumber(long long number) {
    // Negated as unsigned, so that the lowest long long, which has no positive counterpart, works
    // too.
    QString digits = QString::number(number < 0 ? -static_cast<unsigned long long>(number) : number);
    constexpr int Group = 3;
    // Going from the right keeps the positions still to come valid: 1234567 gets its marks at 4
    // and then at 1, and 123 gets none.
    for (qsizetype at = digits.size() - Group; at > 0; at -= Group) digits.insert(at, ThousandsSeparator);
    return ToPersianDigits((number < 0 ? "-" : "") + digits);
}

QString ToLatinDigits(QString text) {
    for (QChar& character : text) {
        // Takes the decimal digits of any script, Arabic and Persian alike.
        if (character.isDigit()) {
            character = QChar(u'0' + character.digitValue());
        }
    }
    return text;
}

std::string EscapeMarkup(std::string_view text) {
    // Unlike PlainToStyled this escapes every ampersand, so a typed "&lt;" is shown as those four
    // characters and not as a bracket.
    return ToStd(ToQt(text).replace(u'&', "&amp;").replace(u'<', "&lt;").replace(u'>', "&gt;"));
}

QString MarkupToStyledText(const QString& markup) {
    static const QRegularExpression knownTag(
        R"re(<color="?(?<colour>#?[0-9a-zA-Z]+)"?>|<size=[^<>]*>|</(?:color|size)>|</?[biu]>)re");
    QString styled;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& tag : knownTag.globalMatch(markup)) {
        // Only the text between known tags is escaped; a tag that the pattern does not know is
        // therefore shown as text.
        styled += PlainToStyled(markup.mid(done, tag.capturedStart() - done)) + StyledTag(tag);
        done = tag.capturedEnd();
    }
    return styled + PlainToStyled(markup.mid(done));
}

QString DisplayText(const QString& text, bool persianDigits, bool markup) {
    // Direction comes first, while line breaks are still newlines that can be found.
    const QString directed = ForceRightToLeft(text);
    if (!markup) {
        return persianDigits ? ToPersianDigits(directed) : directed;
    }
    const QString styled = MarkupToStyledText(directed);
    // Digits come last and skip tags, or those of a colour such as #48cf82 would be changed too.
    return persianDigits ? ToPersianDigits(styled, true) : styled;
}

}  // namespace pelmix
