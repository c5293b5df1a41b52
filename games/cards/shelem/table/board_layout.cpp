/*
 * Solves the table from the board's half sizes and then answers where each thing lies.
 * `RefreshWith` does the solving: `Es` first, then the side seats, then the vertical bands in
 * `SolveVertical`, each step reading the results of the one before. The const methods work from
 * those stored values, so they hold for the last solved size. The hand is solved apart by
 * `SolveHand`, whose result the caller hands back to `HandSlot` and `HandOrder`.
 */
#include "games/cards/shelem/table/board_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmix::shelem {
namespace {

using Layout = ShelemBoardLayout;

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

// The room above an avatar: its radius and the crown's pad.
constexpr float AvatarRoom = Layout::AvatarR + Layout::CrownPad;
// A three-row hand is one card height and two row gaps high.
constexpr float ThreeRows = 1 + 2 * Layout::RowGapRatio;

BoardRect Centred(float x, float y, float width, float height) {
    return {x - width / 2, y - height / 2, width, height};
}

}  // namespace

// Turns each fan towards the middle of the board: `FanSlot` adds 90, so the left seat's -90
// becomes 0, along positive x, and the partner's 180 becomes 270, straight down.
float BaseAngle(SeatSlot s) {
    switch (s) {
        case SeatSlot::Partner: return 180;
        case SeatSlot::Left: return -90;
        case SeatSlot::Right: return 90;
        case SeatSlot::Bottom: return 0;
    }
    return 0;
}

bool ShelemBoardLayout::RefreshWith(float halfW, float halfH) {
    if (std::abs(halfW - _lastHalfW) < 0.0005f && std::abs(halfH - _lastHalfH) < 0.0005f) return false;
    HalfW = _lastHalfW = halfW;
    HalfH = _lastHalfH = halfH;
    // Comes before the fan boxes and all vertical sizes, which are multiplied by it. At the design
    // size it is 1 and `SeatX` becomes 2.81 - (0.41 + 0.16) = 2.24, half the pill being wider than
    // the fan's outer part.
    Es = std::clamp(HalfH / DesignHalfH, EsMin, EsMax);
    // A side seat keeps half a pill and its whole fan inside the side margin.
    SeatX =
        HalfW -
        (std::max({PillW * Es / 2, std::abs(FanAabb(SeatSlot::Left).MinX), std::abs(FanAabb(SeatSlot::Right).MaxX)}) +
         Side);
    SolveVertical();
    return true;
}

float ShelemBoardLayout::HudBottom() const {
    return HalfH - TopMargin - HudH * Es - HudGap * Es;
}

// Stacks the bands from both ends and shares what is left between the hand and the trick. At the
// design size about 6.1 units are free and a full trick takes 2.53, which leaves the hand a scale
// of about 0.4.
void ShelemBoardLayout::SolveVertical() {
    const BoardBox partner = FanAabb(SeatSlot::Partner);
    const BoardBox left = FanAabb(SeatSlot::Left);
    const float hudBottom = HudBottom();
    PartnerY = hudBottom - AvatarRoom * Es;
    OppY0 = hudBottom - OppH * Es;
    // The board less the top band (margin, chips and gap, the partner's avatar, fan and pill), the bottom band
    // without the hand (status, piles, margin and gaps) and the two gaps round the trick.
    const float top =
        TopMargin + HudH * Es + HudGap * Es + AvatarRoom * Es + PillH * Es + std::abs(partner.MinY) + PillGap;
    const float bottom = StatusH * Es + PileH * Es + BottomMargin + PileGap + StatusGap;
    const float free = 2 * HalfH - top - bottom - 2 * TrickGap;
    // Two card distances and a trick card's height.
    const float trick = Es * (2 * TrickD + PlayedK * CardH);
    // The trick's full height is set aside first and three rows are reserved however many cards
    // are held, so the scale does not jump as the hand shrinks. Only when `KMin` holds the hand up
    // must the trick give way, through `fv`.
    HandScale = std::clamp(std::min((free - trick) / (CardH * ThreeRows), (HalfW - Side) / CardW), KMin, KMax);
    const float hand = HandScale * CardH * ThreeRows;
    const float fv = trick <= 0.001f ? 1 : std::clamp((free - hand) / trick, 0.0f, 1.0f);
    const float half = Es * (TrickD + PlayedK * CardW / 2);
    const float fh = half <= 0.001f ? 1 : std::clamp(std::max(SeatX - left.MaxX - 0.14f, 0.5f) / half, 0.0f, 1.0f);
    // The tighter of the vertical fit and the fit between the side fans decides; the factor stays
    // between 0.55 and 1.
    const float r = std::max(std::min(fv, fh), 0.55f);
    TrickScale = PlayedK * Es * r;
    TrickSpread = TrickD * Es * r;
    PileY0 = -HalfH + BottomMargin + hand + PileGap;
    StatusY0 = PileY0 + PileH * Es + StatusGap;
    // `above` is the lower edge of the trick's band, just over the status, and `below` the upper
    // edge, just under the partner's pill. The side seats share the centre found here.
    const float above = StatusY0 + StatusH * Es + TrickGap;
    const float below = PartnerY + partner.MinY - PillGap - PillH * Es - TrickGap;
    TrickC = (above + below) / 2;
}

// Up to 6 cards lie in one row, up to 12 in two, more in three, and `Per` rounds up: 13 cards give
// rows of 5, 5 and 3. An empty hand is solved as one card, which keeps the divisions defined.
HandLayout ShelemBoardLayout::SolveHand(int n) const {
    n = std::max(n, 1);
    HandLayout l;
    l.Rows = n < 7 ? 1 : n <= 12 ? 2 : 3;
    l.Per = (n + l.Rows - 1) / l.Rows;
    l.Scale = HandScale;
    l.W = HandScale * CardW;
    l.H = HandScale * CardH;
    l.Avail = 2 * (HalfW - Side);
    // Spreads a full row over the usable width within the pitch bounds. With 5.3 units, cards 1.48
    // wide and 6 to a row the pitch is 3.82 / 5 = 0.764; with 3 to a row 1.91 is cut to 0.918.
    l.Pitch = l.Per == 1 ? 0 : std::clamp((l.Avail - l.W) / (l.Per - 1), PitchMin * l.W, PitchMax * l.W);
    l.Span = l.W + l.Pitch * (l.Per - 1);
    l.Gap = l.H * RowGapRatio;
    return l;
}

namespace {

int RowOf(const HandLayout& l, int index) {
    return l.Per == 0 ? 0 : std::clamp(index / l.Per, 0, l.Rows - 1);
}

}  // namespace

BoardPoint ShelemBoardLayout::HandSlot(const HandLayout& l, int index, int total) const {
    const int row = RowOf(l, index);
    // Counts the cards in this row: of 13 cards at 5 to a row the last row has 3, so index 10 lies
    // one pitch left of the centre and index 12 one pitch right.
    const int k = std::min(l.Per, total - row * l.Per);
    // Each row, a short last one too, is centred; the first row is the top one.
    return {.X = l.Pitch * (index - row * l.Per - (k - 1) / 2.0f),
            .Y = -HalfH + BottomMargin + l.H / 2 + l.Gap * (l.Rows - 1 - row),
            .Z = -0.01f * index};
}

int ShelemBoardLayout::HandOrder(const HandLayout& l, int index) const {
    // Row r starts at 100 + 20 * r, so a lower row is drawn over the one above it. At 6 to a row,
    // index 7 gets 100 + 7 + 14 = 121, the second place of the second row.
    return OrderHand + index + (20 - l.Per) * RowOf(l, index);
}

void ShelemBoardLayout::FanSlot(SeatSlot s, int i, int count, BoardPoint& position, float& rotZ) const {
    const float middle = (count - 1) / 2.0f;
    // Runs from -24 to 24 degrees over the fan; a single card stays in the middle, where `middle`
    // would be a zero divisor.
    const float offset = count < 2 ? 0 : (i - middle) / middle * Spread;
    rotZ = offset + BaseAngle(s);
    const BoardPoint anchor = SeatAnchor(s);
    position = {.X = anchor.X + FanR * Es * std::cos(Radians(rotZ + 90)),
                .Y = anchor.Y + FanR * Es * std::sin(Radians(rotZ + 90)),
                .Z = -0.005f * i};
}

// Joins the upright boxes round twelve turned cards, spaced as `FanSlot` spaces a full fan. It
// needs nothing but `Es` and leaves the anchor out, which lets the solve call it before the seats
// are placed.
BoardBox ShelemBoardLayout::FanAabb(SeatSlot s) const {
    BoardBox box{1e9f, -1e9f, 1e9f, -1e9f};
    const float w = Es * BackK * CardW, h = Es * BackK * CardH;
    for (int i = 0; i < FanMaxCards; ++i) {
        const float theta = Radians((i - 5.5f) / 5.5f * Spread + BaseAngle(s));
        const float cx = FanR * Es * std::cos(theta + Radians(90)), cy = FanR * Es * std::sin(theta + Radians(90));
        const float ex = (w * std::abs(std::cos(theta)) + h * std::abs(std::sin(theta))) / 2;
        const float ey = (w * std::abs(std::sin(theta)) + h * std::abs(std::cos(theta))) / 2;
        box.MinX = std::min(box.MinX, cx - ex);
        box.MaxX = std::max(box.MaxX, cx + ex);
        box.MinY = std::min(box.MinY, cy - ey);
        box.MaxY = std::max(box.MaxY, cy + ey);
    }
    return box;
}

BoardPoint ShelemBoardLayout::SeatAnchor(SeatSlot s) const {
    switch (s) {
        case SeatSlot::Partner: return {0, PartnerY, 0};
        case SeatSlot::Left: return {-SeatX, TrickC, 0};
        case SeatSlot::Right: return {SeatX, TrickC, 0};
        case SeatSlot::Bottom: return {0, -HalfH + BottomMargin + 0.9f * Es, 0};
    }
    return {};
}

BoardPoint ShelemBoardLayout::TrickSlot(int seatIdx) const {
    switch (seatIdx) {
        case 0: return {0, TrickC - TrickSpread, 0};
        case 1: return {-TrickSpread, TrickC, 0};
        case 2: return {0, TrickC + TrickSpread, 0};
        case 3: return {TrickSpread, TrickC, 0};
        default: return {0, TrickC, 0};
    }
}

float ShelemBoardLayout::TrickRot(int seatIdx) const {
    constexpr float Angles[] = {4, 6, -5, -7};
    return seatIdx >= 0 && seatIdx < 4 ? Angles[seatIdx] : 0;
}

BoardPoint ShelemBoardLayout::WonSlot(bool ours, int i) const {
    // Pile cards lie turned by 90 degrees: half a card's length from the margin, each further one inwards and higher.
    const float d = Es * WonK * CardH / 2;
    const float inwards = d + 0.04f + 0.09f * Es * i;
    if (ours) return {-SafeX() + inwards, PileY0 + 0.3f * Es + 0.02f * i, -0.01f * i};
    return {SafeX() - inwards, OppY0 + 0.23f * Es + 0.02f * i, -0.01f * i};
}

BoardRect ShelemBoardLayout::SeatAvatarRect(SeatSlot s) const {
    const BoardPoint anchor = SeatAnchor(s);
    return Centred(anchor.X, anchor.Y, 2 * AvatarR * Es, 2 * AvatarR * Es);
}

BoardRect ShelemBoardLayout::SeatPillRect(SeatSlot s) const {
    const BoardPoint anchor = SeatAnchor(s);
    // The lower of fan and avatar carries the pill. At the viewer's seat that is the avatar, as
    // the fan points up; at the other three the fan reaches lower.
    const float top = std::min(anchor.Y + FanAabb(s).MinY, anchor.Y - AvatarR * Es) - PillGap;
    return {anchor.X - PillW * Es / 2, top - PillH * Es, PillW * Es, PillH * Es};
}

BoardRect ShelemBoardLayout::OurBadgeRect() const {
    return Centred(-SafeX() + OurW * Es - 0.3f * Es, PileY0 + 0.3f * Es, BadgeW * Es, BadgeH * Es);
}

BoardRect ShelemBoardLayout::OppBadgeRect() const {
    return Centred(SafeX() - OppW * Es + 0.3f * Es, OppY0 + 0.23f * Es, BadgeW * Es, BadgeH * Es);
}

BoardRect ShelemBoardLayout::TargetChipRect() const {
    return {SafeX() - ChipW * Es, HalfH - TopMargin - HudH * Es, ChipW * Es, HudH * Es};
}

BoardRect ShelemBoardLayout::TricksChipRect() const {
    return {-SafeX(), HalfH - TopMargin - HudH * Es, ChipW * Es, HudH * Es};
}

BoardRect ShelemBoardLayout::HokmChipRect() const {
    return {-SafeX(), HudBottom() - HokmH * Es, HokmW * Es, HokmH * Es};
}

BoardRect ShelemBoardLayout::StatusRect() const {
    return {-StatusW * Es / 2, StatusY0, StatusW * Es, StatusH * Es};
}

BoardRect ShelemBoardLayout::ScoreChipRect() const {
    return {SafeX() - ScoreW * Es, PileY0, ScoreW * Es, PileH * Es};
}

BoardRect ShelemBoardLayout::OurPileRect() const {
    return {-SafeX(), PileY0, OurW * Es, PileH * Es};
}

BoardRect ShelemBoardLayout::OppPileRect() const {
    return {SafeX() - OppW * Es, OppY0, OppW * Es, OppH * Es};
}

}  // namespace pelmix::shelem
