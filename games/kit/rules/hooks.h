// The optional members of a game's rules, by name. Rules name the optional members that they give in one list,
// `static constexpr Hooks Optional{Hook::Opening, Hook::OnExit}`, and the kit's loops check it against what the
// rules hold: a member that the list names and the rules lack, or that the rules give and the list leaves out, fails
// to build, so a misspelt member is never silently skipped. A member that no loop knows any more fails too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace pelmix {

// Every name that a loop looks for among the rules' members, optional or not, and the viewers that a rules' `View`
// may tell apart.
#define PELMIX_RULES_MEMBERS(X) \
    X(Advance)                  \
    X(Audience)                 \
    X(CancelRequest)            \
    X(CancelVoted)              \
    X(FewestPlayers)            \
    X(Hands)                    \
    X(MostPlayers)              \
    X(OnExit)                   \
    X(OneRequestCancels)        \
    X(Redeal)                   \
    X(Redealable)               \
    X(SideOf)                   \
    X(Sides)                    \
    X(SpectatorCopies)          \
    X(SwapHands)                \
    X(Told)                     \
    X(Voters)                   \
    X(AsksForTable)             \
    X(Opening)                  \
    X(OnTurn)                   \
    X(Notices)                  \
    X(TurnShown)                \
    X(OffQueue)                 \
    X(OnStarted)                \
    X(ToMove)                   \
    X(RobotDelay)               \
    X(RobotMove)                \
    X(Seated)                   \
    X(SeatView)                 \
    X(TableView)                \
    X(RecordView)               \
    X(ReturnsToNow)

// Members that the kit no longer looks for, with what took their place: rules that still give one fail to build.
#define PELMIX_RETIRED_MEMBERS(X)                                                                                    \
    X(TurnLeft, "the time left of a turn is `viewer.Left` in `Notices(state, viewer)`")                              \
    X(JoinNotice, "what a spectator who joins is sent after his view is `Notices(state, viewer)`")                   \
    X(JoinNotices, "what a spectator who joins is sent after his view is `Notices(state, viewer)`")                  \
    X(ReturnNotice, "what a player who returns is sent after his view is `Notices(state, viewer)`")                  \
    X(ReturnNotices, "what a player who returns is sent after his view is `Notices(state, viewer)`")                 \
    X(AfterPause, "what a pause comes to is `Advance(state, step, chance)`, the one step function")                  \
    X(Step, "what a step of a key comes to is `Advance(state, key, chance)`, the one step function")                 \
    X(RunStep, "a phase's step is `Advance(state, step, stage, chance)`, the one step function")                     \
    X(JoinView, "a spectator who joins is `View(state, viewer)` for `Viewer::Kind::Joining` (`Hook::Joining`)")      \
    X(ReturnView, "a player who returns is `View(state, viewer)` for `Viewer::Kind::Returning` (`Hook::Returning`)") \
    X(RefusalView, "a refused mover is `View(state, viewer)` for `Viewer::Kind::Refused` (`Hook::Refused`)")         \
    X(Answer, "an answered mover is `View(state, viewer)` for `Viewer::Kind::Answered` (`Hook::Answered`)")          \
    X(SideView, "a side's copy is `View(state, viewer)` for `Viewer::Kind::Side`")                                   \
    X(PlayerView, "a player's view is `View(state, viewer)`")                                                        \
    X(SpectatorView, "the spectators' view is `View(state, viewer)`")                                                \
    X(WatcherAnswer,                                                                                                 \
      "a spectator who asks for the table is `View(state, viewer)` for `Viewer::Kind::Asking`, where "               \
      "`AsksForTable(move)` says which of his moves asks")

// The viewers that a rules' `View` tells apart beyond a player, a spectator and the record; each comes to `View` only
// where the list names it.
#define PELMIX_VIEWER_HOOKS(X) X(Joining) X(Returning) X(Refused) X(Answered)

enum class Hook : std::uint8_t {
#define PELMIX_HOOK_ENUM(name) name,
    PELMIX_RULES_MEMBERS(PELMIX_HOOK_ENUM) PELMIX_VIEWER_HOOKS(PELMIX_HOOK_ENUM)
#undef PELMIX_HOOK_ENUM
        Count
};

// A set of hooks, such as the rules' list or a loop's.
struct Hooks {
    static constexpr std::size_t Words = (std::size_t(Hook::Count) + 63) / 64;
    std::uint64_t Bits[Words]{};

    constexpr Hooks() = default;
    constexpr Hooks(std::initializer_list<Hook> hooks) {
        for (const Hook hook : hooks) Bits[std::size_t(hook) / 64] |= std::uint64_t(1) << (std::size_t(hook) % 64);
    }
    constexpr bool Has(Hook hook) const { return (Bits[std::size_t(hook) / 64] >> (std::size_t(hook) % 64)) & 1u; }
    constexpr Hooks operator|(const Hooks& other) const {
        Hooks both;
        for (std::size_t word = 0; word < Words; ++word) both.Bits[word] = Bits[word] | other.Bits[word];
        return both;
    }
};

// The rules' own list, or none.
template <class Rules>
constexpr Hooks DeclaredHooks() {
    if constexpr (requires { Rules::Optional; }) {
        return Rules::Optional;
    } else {
        return {};
    }
}

// Whether the rules hold a member of a name, whatever it is (a function, a template, a constant), where it is not a
// type of theirs (a game's `enum class Step`): a class beside them that holds one too makes the name ambiguous.
namespace hook_names {
#define PELMIX_HOOK_PROBE(name, ...)            \
    struct name##Decoy {                        \
        int name;                               \
    };                                          \
    template <class Rules>                      \
    struct name##Probe : Rules, name##Decoy {}; \
    template <class Rules>                      \
    constexpr bool Holds##name = !requires { &name##Probe<Rules>::name; } && !requires { typename Rules::name; };
PELMIX_RULES_MEMBERS(PELMIX_HOOK_PROBE)
PELMIX_RETIRED_MEMBERS(PELMIX_HOOK_PROBE)
#undef PELMIX_HOOK_PROBE
}  // namespace hook_names

// What every loop made of rules (`RulesGame`) looks for.
inline constexpr Hooks PlayedHooks{Hook::Advance,     Hook::Audience,        Hook::CancelRequest,
                                   Hook::CancelVoted, Hook::FewestPlayers,   Hook::Hands,
                                   Hook::MostPlayers, Hook::OnExit,          Hook::OneRequestCancels,
                                   Hook::Redeal,      Hook::Redealable,      Hook::SideOf,
                                   Hook::Sides,       Hook::SpectatorCopies, Hook::SwapHands,
                                   Hook::Told,        Hook::Voters,          Hook::AsksForTable,
                                   Hook::Seated,      Hook::SeatView,        Hook::TableView,
                                   Hook::RecordView,  Hook::ReturnsToNow,    Hook::Joining,
                                   Hook::Returning,   Hook::Refused,         Hook::Answered};

// Whether the rules' list agrees with the members that they hold, for a loop whose optional members are `optional`
// and whose members that every game of it gives are `required` (both of `PELMIX_RULES_MEMBERS`).
template <class Rules, Hooks Optional, Hooks Required = Hooks{}>
constexpr bool HooksAgree() {
    constexpr Hooks declared = DeclaredHooks<Rules>();
    bool agree = true;
#define PELMIX_HOOK_AGREES(name)                                                                         \
    agree = agree && (!declared.Has(Hook::name) || Optional.Has(Hook::name)) &&                          \
            (!Optional.Has(Hook::name) || declared.Has(Hook::name) == hook_names::Holds##name<Rules>) && \
            (Optional.Has(Hook::name) || Required.Has(Hook::name) || !hook_names::Holds##name<Rules>);
    PELMIX_RULES_MEMBERS(PELMIX_HOOK_AGREES)
#undef PELMIX_HOOK_AGREES
#define PELMIX_VIEWER_AGREES(name) agree = agree && (!declared.Has(Hook::name) || Optional.Has(Hook::name));
    PELMIX_VIEWER_HOOKS(PELMIX_VIEWER_AGREES)
#undef PELMIX_VIEWER_AGREES
#define PELMIX_RETIRED_AGREES(name, ...) agree = agree && !hook_names::Holds##name<Rules>;
    PELMIX_RETIRED_MEMBERS(PELMIX_RETIRED_AGREES)
#undef PELMIX_RETIRED_AGREES
    return agree;
}

// The same as a build error that names the member: instantiated by each loop for its rules.
template <class Rules, Hooks Optional, Hooks Required = Hooks{}>
struct CheckHooks {
    static constexpr Hooks Declared = DeclaredHooks<Rules>();
#define PELMIX_HOOK_CHECK(name)                                                                             \
    static_assert(!Declared.Has(Hook::name) || Optional.Has(Hook::name),                                    \
                  "the rules' `Optional` names `Hook::" #name "`, which this loop has no use for");         \
    static_assert(!Optional.Has(Hook::name) || !Declared.Has(Hook::name) || hook_names::Holds##name<Rules>, \
                  "the rules' `Optional` names `Hook::" #name "`, but the rules have no member `" #name     \
                  "`: is it misspelt?");                                                                    \
    static_assert(!Optional.Has(Hook::name) || Declared.Has(Hook::name) || !hook_names::Holds##name<Rules>, \
                  "the rules give `" #name "`, which their `Optional` list leaves out");                    \
    static_assert(Optional.Has(Hook::name) || Required.Has(Hook::name) || !hook_names::Holds##name<Rules>,  \
                  "the rules give `" #name "`, which this loop has no use for");
    PELMIX_RULES_MEMBERS(PELMIX_HOOK_CHECK)
#undef PELMIX_HOOK_CHECK
#define PELMIX_VIEWER_CHECK(name)                                        \
    static_assert(!Declared.Has(Hook::name) || Optional.Has(Hook::name), \
                  "the rules' `Optional` names `Hook::" #name "`, which this loop never shows");
    PELMIX_VIEWER_HOOKS(PELMIX_VIEWER_CHECK)
#undef PELMIX_VIEWER_CHECK
#define PELMIX_RETIRED_CHECK(name, instead) \
    static_assert(!hook_names::Holds##name<Rules>, "the rules give `" #name "`, which no loop asks for: " instead);
    PELMIX_RETIRED_MEMBERS(PELMIX_RETIRED_CHECK)
#undef PELMIX_RETIRED_CHECK
    static constexpr bool Checked = true;
};

}  // namespace pelmix
