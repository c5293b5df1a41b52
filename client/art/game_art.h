// The icon and colour of a game that this client does not know: a pair of dice. Those of a game that it knows, listed
// or still to come, are in the game's descriptor.
#pragma once

namespace pelmix {

// A square picture with its own background.
inline constexpr char OtherGameIcon[] = "qrc:/qml/Pelmix/Art/games/other.svg";
// "#rrggbb"
inline constexpr char OtherGameColour[] = "#46608f";

}  // namespace pelmix
