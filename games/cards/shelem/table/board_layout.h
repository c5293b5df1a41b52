// Every place on the Shelem table, in board units: the origin at the board's centre, x to the right and y up. One
// solve from the board's visible half sizes places the seats, the other players' fans, the viewer's hand in one to
// three rows, the trick, the two piles of won tricks and the chips; everything scales with the board's height
// through `Es`.
#pragma once

namespace pelmix::shelem {

struct BoardPoint {
    float X = 0, Y = 0, Z = 0;
};

struct BoardRect {
    float XMin = 0, YMin = 0, Width = 0, Height = 0;
};

struct BoardBox {
    float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};

// Where a seat sits, the viewer's at the bottom.
enum class SeatSlot { Partner = 0, Left = 1, Right = 2, Bottom = 3 };

// The solved hand: its rows and the cards in each, a card's scale and size, the row distance, the card distance, a
// full row's width and the usable width.
struct HandLayout {
    int Rows = 1;
    int Per = 1;
    float Scale = 0, W = 0, H = 0, Gap = 0, Pitch = 0, Span = 0, Avail = 0;
};

class ShelemBoardLayout {
public:
    // A card at scale 1; the half height for which `Es` is 1, and the bounds of `Es`; the margins.
    static constexpr float CardW = 3.7f, CardH = 4.79f, DesignHalfH = 4.996f, EsMin = 0.78f, EsMax = 1.06f;
    static constexpr float Side = 0.16f, TopMargin = 0.16f, BottomMargin = 0.1f;
    // The hand: the bounds of its card scale and of the card distance, and the row distance, in card sizes.
    static constexpr float KMin = 0.22f, KMax = 0.44f, PitchMin = 0.2f, PitchMax = 0.62f, RowGapRatio = 0.44f;
    // These are multiplied by `Es` wherever they are used: the top band, the seats and their fans, the trick, the
    // bands over the hand, the chips and the won piles.
    static constexpr float HudH = 0.4f, HudGap = 0.22f, AvatarR = 0.32f, CrownPad = 0.14f, PillW = 0.82f, PillH = 0.34f;
    static constexpr float FanR = 0.32f, BackK = 0.115f, TrickD = 0.5f, PlayedK = 0.32f;
    static constexpr float StatusH = 0.54f, PileH = 0.6f, ChipW = 1.3f, HokmW = 1.4f, HokmH = 0.44f;
    static constexpr float OurW = 1.4f, ScoreW = 1.55f, OppW = 1.15f, OppH = 0.46f, StatusW = 2.5f;
    static constexpr float BadgeW = 0.5f, BadgeH = 0.3f, WonK = 0.12f;
    // The gaps that are not: under a seat's pill, round the trick, under the status and the pile bands.
    static constexpr float PillGap = 0.1f, TrickGap = 0.1f, StatusGap = 0.06f, PileGap = 0.08f;
    // Degrees from a fan's middle to its outer cards, the cards that a fan's room is measured for, and the backs
    // that a won pile shows at most.
    static constexpr float Spread = 24;
    static constexpr int FanMaxCards = 12, WonVisible = 3;
    // The base drawing orders of fan, pile, hand and trick cards.
    static constexpr int OrderFan = 10, OrderWon = 60, OrderHand = 100, OrderPlayed = 400;

    // Solves for the given half sizes; false when both differ from the last solved ones by less than 0.0005.
    bool RefreshWith(float halfW, float halfH);

    HandLayout SolveHand(int n) const;
    BoardPoint HandSlot(const HandLayout& l, int index, int total) const;
    int HandOrder(const HandLayout& l, int index) const;
    // Where fan card `i` of `count` lies at a seat, and its angle in degrees.
    void FanSlot(SeatSlot s, int i, int count, BoardPoint& position, float& rotZ) const;
    // The box round a full fan at a seat, relative to its anchor.
    BoardBox FanAabb(SeatSlot s) const;
    BoardPoint SeatAnchor(SeatSlot s) const;
    // By trick position: 0 below the centre, 1 left, 2 above, 3 right.
    BoardPoint TrickSlot(int seatIdx) const;
    float TrickRot(int seatIdx) const;
    BoardPoint WonSlot(bool ours, int visibleIndex) const;
    BoardPoint TrickCenter() const { return {0, TrickC, 0}; }
    float BackScale() const { return Es * BackK; }
    float PlayedScale() const { return TrickScale; }
    float WonScale() const { return Es * WonK; }
    float SafeX() const { return HalfW - Side; }
    float HandBottom() const { return -HalfH + BottomMargin; }
    float CanvasPxPerUnit() const { return 1080 / (2 * HalfW); }

    BoardRect SeatAvatarRect(SeatSlot s) const;
    BoardRect SeatPillRect(SeatSlot s) const;
    BoardRect OurBadgeRect() const;
    BoardRect OppBadgeRect() const;
    BoardRect TargetChipRect() const;
    BoardRect TricksChipRect() const;
    BoardRect HokmChipRect() const;
    BoardRect StatusRect() const;
    BoardRect ScoreChipRect() const;
    BoardRect OurPileRect() const;
    BoardRect OppPileRect() const;

    // The values of the last solve.
    float HalfW = 2.81f, HalfH = DesignHalfH, Es = 1, SeatX = 2.1f, HandScale = 0.37f, TrickC = 0;
    float TrickScale = 0.32f, TrickSpread = 0.5f, PartnerY = 0, PileY0 = 0, StatusY0 = 0, OppY0 = 0;

private:
    void SolveVertical();
    float HudBottom() const;

    float _lastHalfW = -1, _lastHalfH = -1;
};

// A seat's base angle in degrees.
float BaseAngle(SeatSlot s);

}  // namespace pelmix::shelem
