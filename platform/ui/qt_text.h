// Text on its way to the screen: conversion between our UTF-8 strings and Qt's, Persian digits, and colour markup.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace pelmix {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStd(const QString& text) {
    return text.toStdString();
}

// Replaces 0-9 by ۰-۹, but for what `AsTyped` holds.
QString ToPersianDigits(QString text);

// Outside text, such as a name, that goes into a sentence: its digits stay as typed, and it keeps its own direction.
std::string AsTyped(std::string_view text);

// The text with each of these names that holds a digit beside a letter kept as typed wherever it stands, but where it
// already is; a name made only of digits cannot be told from a number, so it is left as it stands.
std::string NamesAsTyped(std::string_view text, std::vector<std::string> names);

// A number as a Persian reader writes it: 500000 gives "۵۰۰٬۰۰۰".
QString PersianNumber(long long number);

// Replaces Persian and Arabic-Indic digits by 0-9, for numbers typed on a Persian keyboard.
QString ToLatinDigits(QString text);

// Makes outside text (names, messages) safe to put into the text of a `markup` label.
std::string EscapeMarkup(std::string_view text);

// Turns <color=…>, <b>, <i>, <u> and line breaks into Qt's styled text and drops <size=…>. Any other tag is shown as
// typed.
QString MarkupToStyledText(const QString& markup);

// What a Label draws. A line that holds Persian runs right to left even when it starts with a Latin name.
QString DisplayText(const QString& text, bool persianDigits, bool markup);

}  // namespace pelmix
