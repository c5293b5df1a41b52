// A game of timed phases, each of which shows the state and asks for the next after a wait of its own, such as IW's
// days and nights: the rules write the steps on a `PhaseStage` (`phase_stage.h`), and this server deals, takes the
// players' moves, runs one step at a time on one timer, sends the views, ends the game and marks what it hides.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "games/kit/rules/hooks.h"
#include "games/kit/rules/outcome.h"
#include "games/kit/server/game_base.h"
#include "games/kit/server/hidden_hands.h"
#include "games/kit/server/phase_stage.h"
#include "games/kit/server/step_clock.h"

namespace pelmix {

// The rules are a type of static members:
//   `State`, `Step` and `Move`, the record that the game's route hands over;
//   `Start(room, chance)`, the deal, or nothing to cancel the game, and `Opening(state, stage)`, its first step;
//   `Advance(state, step, stage, chance)`, what a step that has come does, the one step function of every loop;
//   `Take(state, player, move, stage, chance)`, what a player's move does, false where he alone is sent his view, or
//   `View(state, Viewer::Refused(player))` where the rules' `Optional` names `Hook::Refused`;
//   `Leave(state, player, stage)`, what a player's walking out does;
//   `Decided(state)`, the end check before any view is sent, and `Result(state)`, the winners and the losers;
//   `Players(state)`, whom the views go to, and `View(state, viewer)`, what a player, a spectator or the record of the
//   whole state for a crash report is shown;
//   `Redeal(state, viewer, chance)`, what the viewer (empty for the spectators) may not see dealt otherwise.
// The optional members that a phased game's rules may name in their `Optional` list, and those that every one gives.
inline constexpr Hooks PhaseHooks{Hook::Refused};
inline constexpr Hooks PhaseRequired{Hook::Opening, Hook::Redeal, Hook::Advance};

template <class Rules>
class PhaseGame final : public GameBase, public HiddenHands, public PhaseStage<typename Rules::Step> {
    static_assert(CheckHooks<Rules, PhaseHooks, PhaseRequired>::Checked);

public:
    using State = typename Rules::State;
    using Step = typename Rules::Step;

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override {
        const auto* move = data.As<typename Rules::Move>();
        if (HasEnded() || !_state || !move || !Plays(senderID)) return;
        if (Rules::Take(*_state, senderID, *move, *this, Host().GetRandom())) return;
        SendToEachPlayer({senderID}, [&](const std::string& id) {
            if constexpr (DeclaredHooks<Rules>().Has(Hook::Refused)) {
                if (AnyRecord view = Rules::View(*_state, Viewer::Refused(id))) return view;
            }
            return Rules::View(*_state, Viewer::Player(id));
        });
    }
    void OnPlayerExited(const std::string& playerID) override {
        if (!HasEnded() && _state && Plays(playerID)) Rules::Leave(*_state, playerID, *this);
    }
    AnyRecord GetCurrentGameData() override { return _state ? Rules::View(*_state, Viewer::Record()) : AnyRecord(); }

    // The whole truth, for tests and drivers, which may also change it as no rule would.
    const State& Table() const { return *_state; }
    State& Truth() { return *_state; }

    // A player is not redealt before his move, which may rightly show him what was hidden.
    bool SwapHandsHiddenFrom(Random&, const std::string&) override { return false; }
    bool SwapHandsHiddenFromSpectators(Random& chance) override { return _state && Rules::Redeal(*_state, "", chance); }
    std::string ShownOfHiddenTo(const std::string& viewer) const override {
        if (!_state) return "";
        const bool plays = IsListed(Rules::Players(*_state), viewer) && !IsListed(Host().Spectators(), viewer);
        return ShownOfHiddenIn(*_state, plays ? viewer : std::string(), Rules::Redeal,
                               [](const State& state, const std::string& seen) {
                                   return Rules::View(state, seen.empty() ? Viewer::Spectator() : Viewer::Player(seen));
                               });
    }

    bool Show(const UserIds& players = {}) override {
        if (HasEnded() || !_state) return false;
        if (Rules::Decided(*_state)) {
            Finish();
            return false;
        }
        SendViews(players);
        // A receiver who has gone may have ended the game.
        return !HasEnded();
    }
    void ShowOnly(const UserIds& players) override {
        SendToEachPlayer(players, [&](const std::string& id) { return Rules::View(*_state, Viewer::Player(id)); });
    }
    void After(Duration after, Step next) override { _clock.After(after, next); }
    void Stop() override { _clock.Stop(); }
    void Finish() override {
        if (HasEnded()) return;
        BeginEnd();
        Timers().CancelAllTimers();
        SendViews({});
        if (IsDisposed()) return;
        const auto [winners, losers] = Rules::Result(*_state);
        EndGame(winners, losers);
    }

private:
    void Start() override {
        _state = Rules::Start(Host().Room(), Host().GetRandom());
        if (!_state) return Cancel();
        Rules::Opening(*_state, *this);
    }
    AnyRecord SpectatorView() override { return _state ? Rules::View(*_state, Viewer::Spectator()) : AnyRecord(); }

    bool Plays(const std::string& id) const {
        const SessionUser* member = Host().Room().GetUserById(id);
        return member && !member->IsSpectator;
    }
    void SendViews(const UserIds& players) {
        SendToEachPlayer(players.empty() ? Rules::Players(*_state) : players,
                         [&](const std::string& id) { return Rules::View(*_state, Viewer::Player(id)); });
        SendToSpectators([&] { return Rules::View(*_state, Viewer::Spectator()); });
    }

    std::optional<State> _state;
    // One step at a time.
    StepClock<Step> _clock{[this]() -> KeyedTimers& { return Timers(); }, "phase",
                           [this](Step next) {
                               if (!HasEnded() && _state) Rules::Advance(*_state, next, *this, Host().GetRandom());
                           }};
};

}  // namespace pelmix
