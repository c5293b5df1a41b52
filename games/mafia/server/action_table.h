// The action table: for every code that a client may send, who may send it, what it names, when, and its handler.
// A code without a row is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

enum class From {
    Anyone,
    Player,  // any seat but a moderator's
    Moderator,
    Role,          // one of the row's roles, whenever
    Ability,       // one of the row's roles, or a thief who took it tonight, while its night ability is available
    MafiaTeam,     // the Mafia's side after the first night, or a thief who took one of the row's roles
    ActingMember,  // the member who acts for the Mafia, after the first night
    Prompted,      // a player with an open prompt for this code
};

struct SenderRule {
    From Kind = From::Anyone;
    std::array<Rolls, 2> Roles{};

    bool Names(Rolls role) const { return role != Rolls::None && std::ranges::count(Roles, role) > 0; }
};

// What `Target` must hold. A moderator's seat is never a player.
enum class Aim {
    Nothing,  // whatever was sent is dropped from the action
    Texts,    // anything; the handler judges it
    Player,   // one player, living or dead
    LivingPlayer,
    Players,   // from one player up to the sender's count of targets
    OneOrTwo,  // players
    TwoPlayers,
    PlayerAndText,  // such as a guessed role or a bomb's code
};

class PhaseSet {
public:
    // Every phase.
    constexpr PhaseSet() = default;
    constexpr PhaseSet(std::initializer_list<Times> phases) : _bits(0) {
        for (const Times phase : phases) _bits |= Bit(phase);
    }

    constexpr bool Contains(Times phase) const { return (_bits & Bit(phase)) != 0; }

private:
    static constexpr std::uint64_t Bit(Times phase) { return std::uint64_t{1} << static_cast<int>(phase); }

    std::uint64_t _bits = ~std::uint64_t{0};
};

struct ActionRule {
    AdditionalAction Code = AdditionalAction::None;
    SenderRule Sender;
    Aim Targets = Aim::Nothing;
    // Null for a code that only the moderators see, or that a phase reads straight from the held actions.
    ActionHandler Handler = nullptr;
    PhaseSet Phases;
};

std::span<const ActionRule> ActionRules();
const ActionRule* FindActionRule(AdditionalAction code);

}  // namespace pelmix::mafia
