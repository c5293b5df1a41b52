// Texts that stand where a user id is expected and name no player.
#pragma once

namespace pelmix::mafia {

// As the next speaker of a view: work him out from the turn order. As the user of a sound: nobody.
inline constexpr const char* AutoNextPlayer = "-1st";
// Nobody: no turn holder, no target yet, no acting member of the Mafia.
inline constexpr const char* NoPlayer = "-1s2";
// The turn holder while everybody acts at once, as in a vote or a team's wake-up.
inline constexpr const char* NoSinglePlayer = "-1s2t";
// The next speaker when nobody speaks next.
inline constexpr const char* NoNextPlayer = "-1h2t";
// The target of a trusted player's gun that is fired into the air.
inline constexpr const char* AirShot = "AIR_SHOT";

}  // namespace pelmix::mafia
