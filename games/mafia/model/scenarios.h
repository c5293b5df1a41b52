// The kinds of scenario ("senario") and the nine role lists that the app comes with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/mafia_scenario.h"

namespace pelmix::mafia {

enum class Senario : std::int32_t {
    None = 0,
    DoctorLecter = 1,
    Bazpors = 2,  // the investigator
    Rifleman = 3,
    Muzakere = 4,  // negotiation
    Zudiak = 5,
    Godfather = 6,
    Namaiandeh = 7,  // the representatives
    Capo = 8,
    OstrakarVell = 9,
    Clasicc = 10,
    Hannibal = 11,
};

// The cards ("carts") of which a leaving player plays one in the Godfather's scenario.
enum class FinalCart : std::int32_t {
    BeautifulMind = 0,  // naming the independent kills him and keeps the player in
    RevealIdentity = 1,
    Silence = 2,
    Handcuffs = 3,  // blocks an ability tonight
    FaceOff = 4,    // swaps roles
    RedCarpet = 5,  // sends a player to the next defence
    GreenWay = 6,   // keeps a player out of it
    RevealTheDead = 7,
    Insomnia = 8,  // skips the night
};

struct BuiltInSenario {
    Senario Kind = Senario::None;
    std::string Name;
    std::vector<Rolls> RollList;
};

// In the order in which a new player finds them in his list.
const std::vector<BuiltInSenario>& GetBuiltInSenarios();

// The built-in role list of a kind; empty for a kind that has none.
std::vector<Rolls> GetSenarioRolls(Senario senario);

// The Godfather's choice of which of the trusted player's two guns is loaded.
inline constexpr int FirstGunIsReal = 1;
inline constexpr int SecondGunIsReal = 2;

// Where the switches of a Mafia room sit in the room record's `BoolianList`.
inline constexpr std::size_t NamaiandehSwitch = 1;
inline constexpr std::size_t CapoSwitch = 2;
inline constexpr std::size_t CoverTargetSwitch = 3;
inline constexpr std::size_t ColorInquirySwitch = 4;

}  // namespace pelmix::mafia
