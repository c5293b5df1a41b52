// What the table writes: the narration line with each player's name in his seat's colour, money, and the two
// roundings that its numbers take.
#pragma once

#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelmix::monopoly {

struct SeatColour {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;
};

// The seats' colours: of the narration, the pawns, the owners' marks and the outlines.
inline constexpr std::array<SeatColour, 4> NarratorColours{{
    {1, 0.3254902f, 0.23921569f, 1},
    {0, 1, 0.05882353f, 1},
    {0, 0.52156866f, 1, 1},
    {0.7921569f, 0.48235294f, 0, 1},
}};

// To the nearest whole number, a half to the even neighbour.
int RoundHalfEven(double value);

// "#RRGGBBAA": each channel clamped to 0..1, times 255, rounded half to even.
QString ColorToHex(const SeatColour& colour);
// The seat's colour as Qt reads it, "#AARRGGBB"; grey for a seat without one.
QString SeatColor(int seat);

// Each "<P2>" becomes that seat's name in its colour, for a label that obeys markup; a tag naming no seat stays as
// it is. Names and the rest of the text are escaped.
QString ChangeNarratorMessage(std::string_view message, const std::vector<std::string>& names);

// Coins as the device's culture writes numbers, with the game's "$".
QString Money(int coins);
// A trade slider's amount: whole tens, a half ten to the even neighbour.
int SliderCoins(double value);

}  // namespace pelmix::monopoly
