/*
 * Keeps no state between calls. Both colour forms come from one conversion with one rounding, so
 * the narration and the sprites agree on a seat's colour. The narration is built piece by piece,
 * and text that came from outside is escaped before it joins the markup.
 */
#include "games/board/monopoly/table/narrator.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/ui/qt_text.h"

namespace pelmix::monopoly {

int RoundHalfEven(double value) {
    // The default rounding mode is to the nearest, ties to even.
    return int(std::nearbyint(value));
}

QString ColorToHex(const SeatColour& colour) {
    const auto channel = [](float value) {
        return QString("%1").arg(RoundHalfEven(std::clamp(value, 0.0f, 1.0f) * 255.0), 2, 16, QChar('0')).toUpper();
    };
    return "#" + channel(colour.R) + channel(colour.G) + channel(colour.B) + channel(colour.A);
}

QString SeatColor(int seat) {
    if (seat < 0 || seat >= int(NarratorColours.size())) return "#ff9a9a9a";
    const QString hex = ColorToHex(NarratorColours[seat]);
    // Moves alpha from the end to the front: seat 0 goes from "#FF533DFF" to "#FFFF533D".
    return "#" + hex.right(2) + hex.mid(1, 6);
}

QString ChangeNarratorMessage(std::string_view message, const std::vector<std::string>& names) {
    static const QRegularExpression seatTag("<P(\\d+)>");
    const QString text = ToQt(message);
    const auto plain = [](const QString& part) { return ToQt(EscapeMarkup(ToStd(part))); };
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& tag : seatTag.globalMatch(text)) {
        bool number = false;
        const int seat = tag.captured(1).toInt(&number);
        out += plain(text.mid(done, tag.capturedStart() - done));
        // A number too big for an int fails to parse, and its tag is kept as escaped text like one
        // that names no seat.
        if (number && seat < int(names.size()) && seat < int(NarratorColours.size())) {
            out += "<color=" + ColorToHex(NarratorColours[seat]) + "><b>" + ToQt(EscapeMarkup(names[seat])) +
                   "</b></color>";
        } else {
            out += plain(tag.captured());
        }
        done = tag.capturedEnd();
    }
    return out + plain(text.mid(done));
}

QString Money(int coins) {
    return QLocale().toString(coins) + "$";
}

int SliderCoins(double value) {
    // 25 is 2.5 tens and gives 20; 35 is 3.5 tens and gives 40.
    return RoundHalfEven(value / 10) * 10;
}

}  // namespace pelmix::monopoly
