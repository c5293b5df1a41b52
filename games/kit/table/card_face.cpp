/*
 * Turns a card's name into a picture, drawn in the fixed units of Paper. The painter is scaled and
 * shifted once; then come the shadow and paper, the face, and the veil of a dimmed card. ReadFace
 * decides what a name shows, and both painting and the Exists check go by it. The helpers share
 * one painter, so those that move or turn it put it back for the next.
 */
#include "games/kit/table/card_face.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>
#include <optional>
#include <variant>

#include "games/kit/cards/card.h"

namespace pelmix {
namespace {

// Everything is drawn on a card of this size and scaled.
constexpr QRectF Paper{0, 0, 100, 140};
constexpr qreal CornerRadius = 9;
// Margin on every side of Paper, in the same units. The widest outline in DrawPaper grows by 4 and
// sits 1 lower, so it reaches 5 below the card and still fits.
constexpr qreal ShadowRoom = 6;

using cards::Ace;
using cards::Jack;

struct Suit {
    const char* Word;
    const char* Ink;
    // The colours of the court cards.
    const char* Robe;
    const char* Sash;
    const char* Wall;
};

// In the order of `cards::CardSuit`.
constexpr Suit Suits[] = {
    {"del", "#d62839", "#c8283c", "#1f7f86", "#fde3d8"},
    {"khesht", "#d62839", "#dd5a26", "#27509b", "#fdecc4"},
    {"pik", "#1b2238", "#24407f", "#b52b44", "#dbe6f8"},
    {"geshniz", "#1b2238", "#1b6b50", "#6b3a8f", "#dcf0e0"},
};

struct Card {
    const Suit* Of;
    int Rank;
};
struct Joker {
    bool Big;
};
// What a name shows. Another deck's faces join as another alternative, drawn by their own function.
using Face = std::variant<std::monostate, Card, Joker>;

// Tries the word spelling, then the two jokers, then the letter spelling; a name that fits none
// gives the empty alternative, which is painted as a back.
Face ReadFace(const QString& name) {
    const std::string text = name.toStdString();
    if (const std::optional<cards::Card> card = cards::ReadWordName(text))
        return Card{&Suits[static_cast<int>(card->Suit)], card->Rank};
    if (text == "s15" || text == "h16") return Joker{text == "h16"};
    // Only the spelling that the name has when written again: "h1" is an ace, "h14" no card.
    const std::optional<cards::Card> card = cards::ReadLetterName(text);
    // Checked before anything is indexed: Suits has no entry for None, and DrawPips and DrawCourt
    // pick from their tables by rank.
    if (!card || card->Suit == cards::CardSuit::None || card->Rank < cards::LowestRank || card->Rank > Ace ||
        cards::LetterName(*card) != text)
        return {};
    return Card{&Suits[static_cast<int>(card->Suit)], card->Rank};
}

// Gives empty bytes when the file cannot be opened; a renderer made from them draws nothing, and
// the rest of the card still appears.
QByteArray ReadArt(const char* name) {
    QFile file(QString(":/qml/Pelmix/Kit/art/%1.svg").arg(name));
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

void DrawPip(QPainter& painter, QSvgRenderer& pip, QPointF centre, qreal size, bool upsideDown = false) {
    painter.save();
    painter.translate(centre);
    if (upsideDown) painter.rotate(180);
    pip.render(&painter, QRectF(-size / 2, -size / 2, size, size));
    painter.restore();
}

// The rank and suit in the top left corner, which stays in sight in a fan.
void DrawIndex(QPainter& painter, QSvgRenderer& pip, const Card& card) {
    constexpr qreal CentreX = 16;
    constexpr qreal Baseline = 28;
    constexpr qreal WidestRank = 23;
    QFont font("Noto Sans");
    font.setBold(true);
    font.setPixelSize(29);
    QPainterPath rank;
    rank.addText({}, font, card.Rank < Jack ? QString::number(card.Rank) : QString("JQKA"[card.Rank - Jack]));
    const QRectF bounds = rank.boundingRect();
    // Only a rank wider than 23 is narrowed: at 30 wide the factor is 23 / 30, about 0.77. The
    // height is left alone.
    const qreal squeeze = std::min(1.0, WidestRank / bounds.width());
    // The steps apply to the path from last to first: its middle goes to x = 0, it is squeezed
    // about that middle, then it moves to its place. Squeezed first, it would end up off centre.
    const auto place =
        QTransform::fromTranslate(CentreX, Baseline).scale(squeeze, 1).translate(-bounds.center().x(), 0);
    painter.fillPath(place.map(rank), QColor(card.Of->Ink));
    DrawPip(painter, pip, {CentreX - 1, 44}, 19);
}

void DrawPips(QPainter& painter, QSvgRenderer& pip, int rank) {
    // The rows of the two outer columns and of the middle one, from -1 (top) to 1, for the ranks 2 to 10.
    struct Rows {
        QList<qreal> Outer, Middle;
    };
    // Entry 0 is rank 2. An outer row counts twice, a middle one once: rank 7 has three outer rows
    // and one middle row, 3 * 2 + 1 = 7.
    static const Rows Patterns[] = {
        {{}, {-0.8, 0.8}},
        {{}, {-1, 0, 1}},
        {{-0.8, 0.8}, {}},
        {{-0.9, 0.9}, {0}},
        {{-0.9, 0, 0.9}, {}},
        {{-1, 0, 1}, {-0.5}},
        {{-1, 0, 1}, {-0.5, 0.5}},
        {{-1.1, -0.4, 0.4, 1.1}, {0}},
        {{-1.15, -0.38, 0.38, 1.15}, {-0.77, 0.77}},
    };
    // Distance from the card's centre to an outer column and to row 1: row -1 lies at y = 70 - 42
    // = 28, the outer columns at x = 37.5 and 62.5.
    constexpr QSizeF Spread{12.5, 42};
    const Rows& rows = Patterns[rank - 2];
    const qreal size = rank <= 3 ? 32 : rank <= 6 ? 22.5 : 18.5;
    const auto draw = [&](qreal column, qreal row) {
        DrawPip(painter, pip, Paper.center() + QPointF(column * Spread.width(), row * Spread.height()), size, row > 0);
    };
    for (const qreal row : rows.Middle) draw(0, row);
    for (const qreal row : rows.Outer) {
        draw(-1, row);
        draw(1, row);
    }
}

void DrawAce(QPainter& painter, QSvgRenderer& pip) {
    constexpr qreal Side = 52;
    painter.save();
    painter.translate(Paper.center());
    painter.setPen(QPen(QColor("#dcae55"), 1.2));
    painter.setBrush(Qt::NoBrush);
    // The second square is turned by 45 degrees, which makes an eight-pointed star; restore then
    // undoes both turns.
    for (int square = 0; square < 2; ++square) {
        painter.drawRect(QRectF(-Side / 2, -Side / 2, Side, Side));
        painter.rotate(45);
    }
    painter.restore();
    DrawPip(painter, pip, Paper.center(), 44);
}

void DrawCourt(QPainter& painter, const Card& card) {
    constexpr const char* Figures[] = {"jack", "queen", "king"};
    QByteArray art = ReadArt(Figures[card.Rank - Jack]);
    // The placeholder colours are matched byte for byte, so the art must spell them just like
    // this. No colour in Suits equals a placeholder, so a later replacement cannot repaint an
    // earlier one.
    art.replace("#aa0000", card.Of->Robe).replace("#00aa00", card.Of->Sash).replace("#0000aa", card.Of->Wall);
    QSvgRenderer(art).render(&painter, Paper);
}

void DrawFace(QPainter& painter, const Card& card) {
    QSvgRenderer pip(ReadArt(card.Of->Word));
    const bool isCourt = card.Rank >= Jack && card.Rank < Ace;
    if (isCourt) {
        DrawCourt(painter, card);
    } else if (card.Rank == Ace) {
        DrawAce(painter, pip);
    } else {
        DrawPips(painter, pip, card.Rank);
    }
    DrawIndex(painter, pip, card);
    if (isCourt) return;
    painter.save();
    // Half a turn about the bottom right corner sends (x, y) to (100 - x, 140 - y): the index pip
    // at (15, 44) appears at (85, 96).
    painter.translate(Paper.bottomRight());
    painter.rotate(180);
    DrawIndex(painter, pip, card);
    painter.restore();
}

QPainterPath Star(QPointF centre, qreal outer) {
    QPainterPath star;
    for (int point = 0; point < 10; ++point) {
        // Even points are tips, odd ones notches. The angle starts at -90 degrees, the top since y
        // grows downwards, and gains 36 degrees a point.
        const qreal radius = point % 2 ? outer * 0.42 : outer;
        const qreal angle = M_PI * (point / 5.0 - 0.5);
        const QPointF at = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        point == 0 ? star.moveTo(at) : star.lineTo(at);
    }
    star.closeSubpath();
    return star;
}

// A star in the middle and in two corners: red for the big joker, dark for the small one.
void DrawJoker(QPainter& painter, Joker joker) {
    const QColor ink(joker.Big ? "#d62839" : "#1b2238");
    painter.setPen(QPen(QColor("#dcae55"), 2));
    painter.setBrush(ink);
    painter.drawPath(Star(Paper.center(), 30));
    painter.setPen(Qt::NoPen);
    for (const QPointF corner : {QPointF(15, 18), Paper.bottomRight() - QPointF(15, 18)})
        painter.drawPath(Star(corner, 9));
    QFont font("Noto Sans");
    font.setBold(true);
    font.setPixelSize(13);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off for the corner stars.
    painter.setPen(ink);
    painter.drawText(QRectF(0, Paper.center().y() + 32, Paper.width(), 20), Qt::AlignCenter, "JOKER");
}

void DrawPaper(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 22));
    // Four faint outlines, growing by 1 to 4, lie over one another, so the shadow is darkest at
    // the card's edge and thins outwards.
    for (qreal spread = 1; spread < ShadowRoom - 1; ++spread) {
        painter.drawRoundedRect(Paper.adjusted(-spread, 1 - spread, spread, 1 + spread), CornerRadius + spread,
                                CornerRadius + spread);
    }
    QLinearGradient sheen(Paper.topLeft(), Paper.bottomRight());
    sheen.setStops({{0, QColor("#ffffff")}, {1, QColor("#f6efdf")}});
    painter.setBrush(sheen);
    painter.drawRoundedRect(Paper, CornerRadius, CornerRadius);
}

}  // namespace

CardFace::CardFace(QQuickItem* parent) : PaintedItem(parent) {
    // Both properties notify through this one signal, so a change of either calls Refresh.
    connect(this, &CardFace::lookChanged, this, &CardFace::Refresh);
}

qreal CardFace::Bleed() {
    return ShadowRoom / Paper.width();
}

bool CardFace::Exists(const QString& card) {
    return !std::holds_alternative<std::monostate>(ReadFace(card));
}

void CardFace::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    // The item's size includes the shadow's room. For a card of 200 by 280 the item is 224 by 304
    // and both scales are 2; other proportions stretch the card.
    painter->scale(width() / (Paper.width() + 2 * ShadowRoom), height() / (Paper.height() + 2 * ShadowRoom));
    painter->translate(ShadowRoom, ShadowRoom);
    DrawPaper(*painter);
    const Face face = ReadFace(_card);
    if (const auto* card = std::get_if<Card>(&face)) {
        DrawFace(*painter, *card);
    } else if (const auto* joker = std::get_if<Joker>(&face)) {
        DrawJoker(*painter, *joker);
    } else {
        QSvgRenderer(ReadArt("back")).render(painter, Paper);
    }
    if (_dimmed) {
        painter->setBrush(QColor(11, 24, 52, 95));
        painter->drawRoundedRect(Paper, CornerRadius, CornerRadius);
    }
}

}  // namespace pelmix
