/*
 * Loads the installed Arabic family's regular and bold files, moves the dots of a few letters in
 * memory, and registers the results under the same family name. MendFont walks the glyph table and
 * its offsets together: a dotted glyph is decoded to absolute points, changed and encoded again,
 * while the others are copied byte for byte. Both rebuilt tables are then appended to the file. A
 * font or glyph whose layout is not the expected one passes through unchanged.
 */
#include "platform/ui/persian_font.h"

#include <QDataStream>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPolygon>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>

namespace pelmix {
namespace {

constexpr char Family[] = "Noto Sans Arabic UI";
constexpr char FilePattern[] = "/usr/share/fonts/truetype/noto/NotoSansArabicUI-%1.ttf";
// Pe and che, each alone, final, initial and medial.
constexpr char16_t DottedLetters[] = u"\u067E\uFB57\uFB58\uFB59\u0686\uFB7B\uFB7C\uFB7D";
// A body and three dots.
constexpr qint16 ContourCount = 4;

// The flags of a TrueType outline point; those of y are the ones of x, one bit higher.
constexpr quint8 OnCurve = 0x01, ShortX = 0x02, Repeats = 0x08, SameOrPositiveX = 0x10;

// ContourEnds holds the index of each contour's last point, inclusive: with ends 9 and 21, contour
// 1 starts at 10 and has 12 points. Points are absolute positions, with y pointing up.
struct Outline {
    QList<quint16> ContourEnds;
    QList<quint8> Flags;
    QPolygon Points;

    int ContourStart(int contour) const { return contour == 0 ? 0 : ContourEnds[contour - 1] + 1; }
    QRect Bounds(int contour) const {
        return QPolygon(Points.mid(ContourStart(contour), ContourEnds[contour] + 1 - ContourStart(contour)))
            .boundingRect();
    }
};

template <class Number>
Number Read(QDataStream& stream) {
    Number number = 0;
    stream >> number;
    return number;
}

// With ShortX the step is one unsigned byte and the other flag is its sign: for byte 5, flags 0x12
// give 5 and 0x02 give -5. Without ShortX that flag means no step and no bytes to read.
int ReadStep(QDataStream& stream, quint8 flagsAsForX) {
    const bool sameOrPositive = flagsAsForX & SameOrPositiveX;
    if (flagsAsForX & ShortX) return Read<quint8>(stream) * (sameOrPositive ? 1 : -1);
    return sameOrPositive ? 0 : Read<qint16>(stream);
}

// The glyph after its header.
Outline ReadOutline(const QByteArray& body) {
    QDataStream stream(body);
    Outline outline;
    for (int i = 0; i < ContourCount; ++i) outline.ContourEnds.append(Read<quint16>(stream));
    const int hintBytes = Read<quint16>(stream);
    stream.skipRawData(hintBytes);
    outline.Points.resize(outline.ContourEnds.last() + 1);
    while (outline.Flags.size() < outline.Points.size()) {
        const auto flags = Read<quint8>(stream);
        // A flag byte with Repeats is followed by the number of further points that share it: a 3
        // there makes four entries.
        outline.Flags.insert(outline.Flags.size(), flags & Repeats ? 1 + Read<quint8>(stream) : 1, flags);
    }
    for (int i = 0, x = 0; i < outline.Points.size(); ++i)
        outline.Points[i].setX(x += ReadStep(stream, outline.Flags[i]));
    for (int i = 0, y = 0; i < outline.Points.size(); ++i)
        outline.Points[i].setY(y += ReadStep(stream, outline.Flags[i] >> 1));
    return outline;
}

// Without hints, and with every step in its long form.
QByteArray WriteOutline(const Outline& outline) {
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    for (const quint16 end : outline.ContourEnds) stream << end;
    stream << quint16(0);
    // With the short and same bits cleared, a reader takes every step as a signed 16-bit number,
    // zero included.
    for (int i = 0; i < outline.Points.size(); ++i) stream << quint8(outline.Flags[i] & OnCurve);
    for (int x = 0; const QPoint& point : outline.Points) stream << qint16(point.x() - std::exchange(x, point.x()));
    for (int y = 0; const QPoint& point : outline.Points) stream << qint16(point.y() - std::exchange(y, point.y()));
    return body;
}

// Does nothing when the lone dot already lies under the pair.
void PutLoneDotBelow(Outline& outline) {
    // The widest contour is taken for the letter's body; the other three are the dots.
    QList<int> dots{0, 1, 2, 3};
    dots.erase(std::ranges::max_element(dots, {}, [&](int contour) { return outline.Bounds(contour).width(); }));
    const auto height = [&](int dot) { return outline.Bounds(dot).center().y(); };
    std::ranges::sort(dots, {}, height);
    if (height(dots[1]) - height(dots[0]) > height(dots[2]) - height(dots[1])) return;

    // Each dot moves as a whole, so its own shape is not flipped. Centres at 100, 100 and 200 give
    // a mirror of 300: the pair rises by 100 and the lone dot sinks by 100.
    const int mirror = height(dots[0]) + height(dots[2]);
    for (const int dot : dots) {
        // Taken once before the loop below, because height reads the points that it moves.
        const int shift = mirror - 2 * height(dot);
        for (int i = outline.ContourStart(dot); i <= outline.ContourEnds[dot]; ++i) outline.Points[i].ry() += shift;
    }
}

QByteArray MendGlyph(const QByteArray& glyph) {
    constexpr int HeaderBytes = 10;
    // An empty glyph has no header and a composite one has a negative contour count, so both are
    // returned as they are.
    if (glyph.size() < HeaderBytes || qFromBigEndian<qint16>(glyph.data()) != ContourCount) return glyph;
    Outline outline = ReadOutline(glyph.mid(HeaderBytes));
    PutLoneDotBelow(outline);
    return glyph.left(HeaderBytes) + WriteOutline(outline);
}

// Appends the table to the file, and points the directory's entry (tag, checksum, offset, length) at it.
void ReplaceTable(QByteArray& file, const char* tag, const QByteArray& table) {
    // Tables start on four-byte boundaries: a file of 10 bytes gets 2 of padding. This comes
    // before `entry` is taken, since growing the array may move its data.
    file.append(-file.size() & 3, '\0');
    char* entry = file.data() + file.indexOf(tag);
    // The size before the table is added is the offset at which it will start.
    qToBigEndian<quint32>(file.size(), entry + 8);
    qToBigEndian<quint32>(table.size(), entry + 12);
    file += table;
}

QByteArray MendFont(QByteArray file) {
    // The low byte of the table's offset format: 1 means four-byte offsets, the only kind that the
    // loop below reads.
    constexpr int LongOffsetsFlagAt = 51;
    const QRawFont font(file, 1);
    if (!font.isValid() || font.fontTable("head").mid(LongOffsetsFlagAt, 1) != "\1") return file;
    const QList<quint32> dotted = font.glyphIndexesForString(QString::fromUtf16(DottedLetters));
    const QByteArray glyphs = font.fontTable("glyf");
    QByteArray offsets = font.fontTable("loca");

    QByteArray mended;
    const qsizetype count = offsets.size() / sizeof(quint32) - 1;
    const auto offsetOf = [&](qsizetype index) { return offsets.data() + index * sizeof(quint32); };
    for (qsizetype index = 0; index < count; ++index) {
        // Entries are overwritten only up to `index`, after they are read, so start and length
        // still come from the old table. A glyph that grows by 30 bytes moves every later offset
        // by 30.
        const auto start = qFromBigEndian<quint32>(offsetOf(index));
        const QByteArray glyph = glyphs.mid(start, qFromBigEndian<quint32>(offsetOf(index + 1)) - start);
        qToBigEndian<quint32>(mended.size(), offsetOf(index));
        mended += dotted.contains(index) ? MendGlyph(glyph) : glyph;
    }
    // The table has one entry more than there are glyphs; it marks the end of the last.
    qToBigEndian<quint32>(mended.size(), offsetOf(count));
    ReplaceTable(file, "glyf", mended);
    ReplaceTable(file, "loca", offsets);
    return file;
}

}  // namespace

void UsePersianFonts() {
    // The installed family must be known first, or it would later take the place of the mended one.
    if (QGuiApplication::font().family() == Family || !QFontDatabase::hasFamily(Family)) return;
    for (const char* weight : {"Regular", "Bold"}) {
        QFile file(QString(FilePattern).arg(weight));
        if (file.open(QFile::ReadOnly)) QFontDatabase::addApplicationFontFromData(MendFont(file.readAll()));
    }
    QFont font;
    font.setFamilies({Family, "Noto Sans", "Noto Color Emoji"});
    // Hinted advances would not survive the magnification of the stage.
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

}  // namespace pelmix
