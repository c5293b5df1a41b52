// What a game made of its rules shares, whether in turns or on a clock: the players, the state, moves through the
// rules' one `Apply`, the views and the end.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "games/kit/rules/hooks.h"
#include "games/kit/rules/outcome.h"
#include "games/kit/server/game_base.h"
#include "games/kit/server/hidden_hands.h"
#include "games/kit/server/step_clock.h"
#include "platform/json/json.h"
#include "protocol/game_types.h"
#include "protocol/notice_records.h"
#include "server/rooms/game_catalog.h"

namespace pelmix {

// The move that a record holds, of one type or of any type of a `std::variant`.
template <class Move>
struct MoveReader {
    static std::optional<Move> Read(const AnyRecord& data) {
        if (const Move* move = data.As<Move>()) return *move;
        return std::nullopt;
    }
};
template <class... Records>
struct MoveReader<std::variant<Records...>> {
    static std::optional<std::variant<Records...>> Read(const AnyRecord& data) {
        std::optional<std::variant<Records...>> move;
        ((move || !data.Is<Records>() ? void() : void(move.emplace(*data.As<Records>()))), ...);
        return move;
    }
};

// What rules that show the table as a move goes on, and not once after it, find in their state's `Table` (a pointer
// that the kit sets once the state is made): the views of the state as it stands, to every viewer or to one player.
class LiveTable {
public:
    // Every viewer's view, as the views after a move are sent.
    virtual void ShowAll() = 0;
    // The player's own view, to him alone and kept for his return; nothing for a robot or one who has left.
    virtual void ShowTo(const std::string& player) = 0;
    // A record of the rules' own, such as what a move did, to one player, kept for his return or not; nothing for a
    // robot.
    virtual void Tell(const std::string& player, const AnyRecord& record, bool keep = true) = 0;
    // The same, to one who is still at the table: nothing for one who has left the game.
    virtual void TellAtTable(const std::string& player, const AnyRecord& record, bool keep = true) = 0;
    // One record for all spectators, made only where there are any.
    virtual void TellSpectators(const std::function<AnyRecord()>& record, bool keep = true) = 0;
    // A record made for each spectator, kept; nothing where the record is empty.
    virtual void TellEachSpectator(const std::function<AnyRecord(const std::string&)>& record) = 0;
    // A person's time ran out on a wait that the rules time with their own steps (Coup's, Monopoly's, AirSoccer's
    // choice of a formation), and not on the kit's turn clock: he is told at once, outside the table in the app's
    // timed window, what that did in his place, or that his lapses have put him out, and it counts as one lapse of
    // his. Nothing for a robot.
    virtual void TimedOut(const std::string& player, const std::string& text) = 0;

protected:
    ~LiveTable() = default;
};

// A run off the room's queue (`OffQueue(state, key, chance)`, such as a strike's replay or a robot's thought) works on
// what it took of the state, on another pool, and gives back what it comes to on the room's queue.
template <class State>
using OffQueueBack = std::function<MoveOutcome(State&, Random&)>;
template <class State>
using OffQueueRun = std::function<OffQueueBack<State>()>;

// What the rules are handed to set up a game.
struct TurnStart {
    const UserIds& Players;  // The members who are not watching, in the room's order.
    const RoomRoster& Room;
    Random& Chance;
    const GameContent& Content;  // What the entry's `LoadContent` read; null when it reads none.
    const Clock& Time;           // The room's, which outlives the game, for rules whose views count time.
};

// The parts of the rules that every such game has, as static members of one type:
//   `State`, all that the game holds, and `Move`, the record that its route hands over, or a `std::variant` of the
//   records of its routes;
//   `Start(TurnStart)`, the state at the start, or nothing to cancel the game;
//   `Apply(state, mover, move)`, whether the `Mover` may make `move` now and what it does, with `chance` as a fourth
//   argument where the rules draw lots;
//   `View(state)`, when every viewer is shown the same, or `View(state, viewer)`.
// Optional, each named in the rules' `Optional` list (`games/kit/rules/hooks.h`):
//   the viewers that `View(state, viewer)` tells apart beyond a player, a spectator and the record (`Viewer`):
//   `Hook::Refused`, what a refused mover is sent in place of his view; `Hook::Answered`, what a move that `Apply`
//   answered is sent to its sender, such as his hand; `Hook::Joining`, what a spectator who joins is sent, where it is
//   more than the spectators' view of a step; `Hook::Returning`, what a player who comes back is sent in place of the
//   last view he was sent, if anything;
//   `OnExit(state, player)`, what a player's walking out comes to, in place of the game's end without a result, with
//   `chance` as a third argument where it draws lots;
//   `AsksForTable(move)`, whether a spectator's move asks for the table, where he may: he is answered with
//   `View(state, Viewer::Asking(spectator))`, and with nothing where that is empty;
//   `ReturnsToNow`, true where a player who comes back is sent his view as it stands, for the clocks in it, and not
//   the last one that he was sent;
//   `OneRequestCancels`, true where one player's request cancels the game without a vote;
//   `CancelVoted(state)`, what a cancel that the players voted for comes to, such as an end shown first;
//   `CancelRequest(state, voter)`, whether a player's request to cancel counts, where not everybody's does (one who is
//   out of play), noting it in the state;
//   `Voters(state)`, the players whose votes decide a cancel, where that is not everybody still at the table (those
//   still in play): more than half of those who have not left must vote for it;
//   a member `Table` of the state, a `LiveTable*`, where the rules show the table as a move goes on;
//   `Sides` and `SideOf(state, userId)`, where each viewer is shown the copy of his side (a team's) and not one of his
//   own: the side of a player or a spectator, below `Sides`; `View(state, Viewer::Side(side))` is its copy, which is
//   written once and sent to the side's players in the audience's order, then its spectators, side after side;
//   `SpectatorCopies`, how many times spectators are sent each state, where that is not once;
//   `Audience(state)`, the players who are sent the views, where some of them no longer see the game;
//   `MostPlayers`, where a room may seat more players than the descriptor's `Seats`, and `FewestPlayers`, where the
//   rules seat robots of their own in the seats left empty;
//   `Advance(state, step, chance)`, what a step comes to, the rules' one step function for every way of waiting: the
//   step that a pause ends in, which the state keeps in its `Pace` (`games/kit/server/paced.h`), or, of rules whose
//   pauses end in one way only, `Advance(state, chance)`; in a game in turns also a step that an outcome asked for by
//   its key (`Then(key)`);
//   `Told(state)`, called once the views of a step or an answer are sent, to clear what they tell only once, such as a
//   new call;
//   `Hands(state)`, the hands that each player alone may see (`OwnedHand`s), in seat order, with
//   `Redealable(state, player)` where a redeal of the others' hands could at times rightly show him some of them (an
//   empty player for the spectators), and `SwapHands(one, other)` where a hand is a seat's hidden part, such as his
//   role and his pocket, and not the whole of what the state holds for him;
//   `Redeal(state, viewer, chance)`, where what is hidden is not a hand (a code to break, an answer not yet told, the
//   other side's hidden units): changes what `viewer` (a player, or the empty one for the spectators) may not see now
//   as another deal or choice could have made it, and is false where nothing is hidden from him now. The harness looks
//   at every view over a copy so redealt, and redeals the game itself so for the spectators.
template <class Rules>
concept PlayedRules =
    requires(typename Rules::State& state, const typename Rules::Move& move, const TurnStart& start, Random& chance) {
        { Rules::Start(start) } -> std::same_as<std::optional<typename Rules::State>>;
        requires requires {
            { Rules::Apply(state, Mover(), move) } -> std::same_as<MoveOutcome>;
        } || requires {
            { Rules::Apply(state, Mover(), move, chance) } -> std::same_as<MoveOutcome>;
        };
    };

// How many times a person's time ran out and the game played or passed for him; each such lapse tells him what it did
// (`MoveOutcome::Warning`, `LiveTable::TimedOut`), or that it put him out. And how many times a robot did not play
// his turn: his move was dropped or refused, or his whole time ran out and he was moved for as an idler. For tests.
class LapseCount {
public:
    virtual int Lapses() const = 0;
    virtual int RobotLapses() const = 0;

protected:
    ~LapseCount() = default;
};

template <PlayedRules Rules>
class RulesGame : public GameBase, public HiddenHands, public LapseCount, private LiveTable {
public:
    using State = typename Rules::State;
    using Move = typename Rules::Move;

    // `content` is what the entry's `LoadContent` read, handed to the rules' `Start`.
    explicit RulesGame(GameContent content = {}) : _content(std::move(content)) {}

    // Moves from those who are not players of the game are dropped before the rules see them.
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override {
        const std::optional<Move> move = MoveReader<Move>::Read(data);
        if constexpr (requires { Rules::AsksForTable(*move); }) {
            // A player who has left and come back to watch is a spectator now.
            if (move && !HasEnded() && Host().Room().GetUserById(senderID) && IsListed(Host().Spectators(), senderID)) {
                if (Rules::AsksForTable(*move)) {
                    if (const AnyRecord answer = Rules::View(_state, Viewer::Asking(senderID))) {
                        Host().Send(answer, {senderID});
                    }
                }
                return;
            }
        }
        if (!move || HasEnded() || !IsPlayer(senderID)) return;
        const SessionUser* sender = Host().Room().GetUserById(senderID);
        if (!sender || sender->IsSpectator) return;
        Play({senderID}, *move);
    }

    // A player of the game walking out ends it without a result, unless the rules say otherwise.
    void OnPlayerExited(const std::string& playerID) override {
        if (HasEnded() || !IsPlayer(playerID)) return;
        if constexpr (requires { Rules::OnExit(_state, playerID); }) {
            Conclude(Rules::OnExit(_state, playerID));
        } else if constexpr (requires { Rules::OnExit(_state, playerID, Host().GetRandom()); }) {
            Conclude(Rules::OnExit(_state, playerID, Host().GetRandom()));
        } else {
            Cancel();
        }
    }

    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override {
        if (HasEnded()) return;
        if constexpr (requires { Rules::CancelRequest(_state, msg.Profile.UserId); }) {
            if (!Rules::CancelRequest(_state, msg.Profile.UserId)) return;
        }
        if constexpr (requires { requires Rules::OneRequestCancels; }) {
            Cancel();
        } else if (CancelVoted(msg)) {
            if constexpr (requires { Rules::CancelVoted(_state); }) {
                Conclude(Rules::CancelVoted(_state));
            } else {
                Cancel();
            }
        }
    }

    AnyRecord GetCurrentGameData() override { return ViewOf(Viewer::Record()); }
    AnyRecord GetDataForSpectator(const std::string& spectatorID) override {
        if constexpr (Tells(Hook::Joining)) {
            return Rules::View(_state, Viewer::Joining(spectatorID));
        } else {
            return ViewOf(Viewer::Spectator(spectatorID));
        }
    }

    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override {
        if constexpr (requires { requires Rules::ReturnsToNow; }) return ViewOf(Viewer::Player(playerID));
        if constexpr (Tells(Hook::Returning)) {
            if (AnyRecord view = Rules::View(_state, Viewer::Returning(playerID))) return view;
        }
        return lastState;
    }

    bool SwapHandsHiddenFrom(Random& chance, const std::string& player) final {
        return SwapHands(chance, player, [&](const std::string& owner) { return owner != player; });
    }
    bool SwapHandsHiddenFromSpectators(Random& chance) final {
        if constexpr (requires { Rules::Redeal(_state, std::string(), chance); }) {
            return Rules::Redeal(_state, std::string(), chance);
        } else if constexpr (requires { Rules::Hands(_state); }) {
            if constexpr (requires { Rules::Redealable(_state, std::string()); }) {
                if (!Rules::Redealable(_state, std::string())) return false;
            }
            auto hands = Rules::Hands(_state);
            std::erase_if(hands, [](const auto& hand) { return !hand.Owner.empty() && !IsRobotId(hand.Owner); });
            return SwapTwo(chance, hands);
        }
        return false;
    }

    std::string ShownOfHiddenTo(const std::string& viewer) const final {
        if constexpr (std::copy_constructible<State>) {
            const Viewer who = IsPlayer(viewer) && !IsListed(Host().Spectators(), viewer) ? Viewer::Player(viewer)
                                                                                          : Viewer::Spectator();
            if constexpr (requires(State& state, Random& chance) { Rules::Redeal(state, viewer, chance); }) {
                return ShownOfHiddenIn(
                    _state, who.UserId,
                    [](State& state, const std::string& seen, Random& chance) {
                        return Rules::Redeal(state, seen, chance);
                    },
                    [&](const State& state, const std::string&) { return ViewOf(who, state); });
            } else if constexpr (requires(State& state) { Rules::Hands(state); }) {
                // The rules know a spectator by the empty player.
                if constexpr (requires { Rules::Redealable(_state, viewer); }) {
                    if (!Rules::Redealable(_state, who.UserId)) return "";
                }
                State redealt = _state;
                auto hands = Rules::Hands(redealt);
                std::erase_if(hands, [&](const auto& hand) { return hand.Owner == viewer; });
                if (!DealOtherwise(hands)) return "";
                return DifferingViews(ViewOf(who, _state), ViewOf(who, redealt));
            }
        }
        return "";
    }

    const State& Truth() const { return _state; }
    State& Truth() { return _state; }
    // Whether it has ended, for tests and drivers.
    bool Ended() const { return HasEnded(); }
    int Lapses() const final { return _lapses; }
    int RobotLapses() const final { return _robotLapses; }

protected:
    // Takes the players by the descriptor's seats and sets the rules' state up; false when the game is cancelled.
    bool Deal() {
        const std::optional<UserIds> players = PlayersOrCancel(FewestPlayers(), MostPlayers());
        if (!players) return false;
        _players = *players;
        std::optional<State> state =
            Rules::Start({*players, Host().Room(), Host().GetRandom(), _content, Host().GetClock()});
        if (!state) {
            Cancel();
            return false;
        }
        _state = std::move(*state);
        if constexpr (requires { requires std::same_as<decltype(State::Table), LiveTable*>; }) {
            _state.Table = static_cast<LiveTable*>(this);
        }
        return true;
    }

    // The game goes on after a move; what waits holds during a pause and stops before the game ends.
    virtual void GoOn() = 0;
    virtual void Hold() { Stop(); }
    virtual void Stop() = 0;

    void Play(const Mover& mover, const Move& move) {
        MoveOutcome outcome;
        if constexpr (requires { Rules::Apply(_state, mover, move, Host().GetRandom()); }) {
            outcome = Rules::Apply(_state, mover, move, Host().GetRandom());
        } else {
            outcome = Rules::Apply(_state, mover, move);
        }
        const bool played = outcome.What != MoveOutcome::Kind::Dropped && outcome.What != MoveOutcome::Kind::Refused;
        if (mover.OnBehalf && IsRobotId(mover.Id)) {
            _robotLapses += !played;
        } else if (mover.OnBehalf) {
            _lapses += played;
        }
        if (outcome.Answer != MoveOutcome::Reply::None && !mover.OnBehalf) {
            const bool keep = outcome.Answer == MoveOutcome::Reply::Kept;
            AnyRecord answer;
            if constexpr (Tells(Hook::Answered)) answer = Rules::View(_state, Viewer::Answered(mover.Id));
            if (answer) {
                Host().Send(answer, {mover.Id}, keep);
            } else if (!IsRobotId(mover.Id)) {
                Host().Send(ViewOf(Viewer::Player(mover.Id)), {mover.Id}, keep);
            }
            Told();
        }
        if (outcome.What == MoveOutcome::Kind::Refused && !mover.OnBehalf) {
            SendToEachPlayer({mover.Id}, [&](const std::string& player) -> AnyRecord {
                if constexpr (Tells(Hook::Refused)) {
                    if (AnyRecord view = Rules::View(_state, Viewer::Refused(player))) return view;
                }
                return ViewOf(Viewer::Player(player));
            });
            return Told();
        }
        Conclude(outcome);
    }

    void Conclude(const MoveOutcome& outcome) {
        for (const auto& [player, text] : outcome.Warnings) Warn(player, text);
        for (const auto& [player, notice] : outcome.Notices) Host().Send(notice, {player}, /*keep=*/false);
        if (!outcome.Announcements.empty()) {
            const UserIds watching = Watching();
            for (const AnyRecord& announcement : outcome.Announcements) {
                if (!watching.empty()) Host().Send(announcement, watching, /*keep=*/false);
            }
        }
        Settle(outcome);
        if (!HasEnded()) Follow(outcome);
    }

    // What an outcome that leaves the turn running asks of the clock and the steps after it.
    virtual void Follow(const MoveOutcome&) {}
    // Views have been sent, to everybody or to one player.
    virtual void Sent() {}

    void Settle(const MoveOutcome& outcome) {
        switch (outcome.What) {
            case MoveOutcome::Kind::Dropped:
            case MoveOutcome::Kind::Refused:
            case MoveOutcome::Kind::Answered:
            case MoveOutcome::Kind::Noted: return;
            case MoveOutcome::Kind::Shown: SendViews(); return;
            case MoveOutcome::Kind::Paused: return PauseFor(outcome);
            default: break;
        }
        // A move made during a pause ends it.
        _pause.Stop();
        switch (outcome.What) {
            case MoveOutcome::Kind::Moved: return GoOn();
            case MoveOutcome::Kind::Over:
                Stop();
                if (!outcome.Unshown && !SendViews() && outcome.Witnessed) {
                    Cancel();
                    return;
                }
                return EndGame(outcome.Winners, outcome.Losers);
            case MoveOutcome::Kind::Cancelled:
                Stop();
                if (outcome.Shown) SendViews();
                return Cancel();
            default: return;
        }
    }

    void PauseFor(const MoveOutcome& outcome) {
        // Rules without a step for the end of a pause never pause.
        if constexpr (Pauses) {
            Hold();
            if (outcome.Shown) SendViews();
            // A pause of none shows its views and goes straight on.
            if (outcome.Pause <= Duration()) return Conclude(PauseOver());
            _pause.After(outcome.Pause, PauseEnd::Over);
        }
    }

    // What the pause comes to: the rules' own, or the step that their paced state keeps.
    MoveOutcome PauseOver() {
        if constexpr (requires { Rules::Advance(_state, Host().GetRandom()); }) {
            return Rules::Advance(_state, Host().GetRandom());
        } else if constexpr (Pauses) {
            return Rules::Advance(_state, _state.Pace.Next, Host().GetRandom());
        } else {
            return MoveOutcome::Dropped();
        }
    }

    // True when somebody was sent a view.
    bool SendViews() {
        bool sent = false;
        if constexpr (SameForAll) {
            const UserIds people = EveryViewer();
            if (!people.empty()) Host().Send(Rules::View(_state), people);
            sent = !people.empty();
        } else if constexpr (BySide) {
            sent = SendSidesViews();
        } else {
            SendToEachPlayer(Audience(), [&](const std::string& player) {
                sent = true;
                return ViewOf(Viewer::Player(player));
            });
            // A step that spectators are not shown has an empty view for them.
            const UserIds spectators = SpectatorCopies > 0 ? Host().Spectators() : UserIds();
            if (!spectators.empty()) {
                const AnyRecord view = ViewOf(Viewer::Spectator());
                for (int copy = 0; view && copy < SpectatorCopies; ++copy) Host().Send(view, spectators);
                sent = sent || view;
            }
        }
        Told();
        Sent();
        return sent;
    }

    // Swaps two hands of one size drawn at random whose owners `may` give, where the rules let `viewer` be redealt.
    template <class May>
    bool SwapHands(Random& chance, const std::string& viewer, May may) {
        if constexpr (requires { Rules::Hands(_state); }) {
            if constexpr (requires { Rules::Redealable(_state, viewer); }) {
                if (!Rules::Redealable(_state, viewer)) return false;
            }
            auto hands = Rules::Hands(_state);
            return SwapTwo(chance, hands, may);
        }
        return false;
    }

    // Swaps two of `hands` drawn at random, where their owners pass `may` and they are of one size. The rules'
    // `SwapHands(one, other)` swaps what is hidden of them, where that is not the whole of a hand.
    template <class Hands, class May = bool (*)(const std::string&)>
    static bool SwapTwo(Random& chance, Hands& hands, May may = [](const std::string&) { return true; }) {
        const int count = static_cast<int>(hands.size());
        if (count < 2) return false;
        auto& one = hands[chance.Next(count)];
        auto& other = hands[chance.Next(count)];
        if (&one == &other || !may(one.Owner) || !may(other.Owner)) return false;
        if constexpr (requires { one.Cards->size(); }) {
            if (one.Cards->size() != other.Cards->size()) return false;
        }
        SwapHidden(*one.Cards, *other.Cards);
        return true;
    }

    // Deals `hands` otherwise for a look at what that would show: hands of one size swap in pairs, a player's with a
    // player's and a pile that nobody may see with such a pile; a pile left without a pair turns round by a card, and
    // a player's hand left without one changes a card with a pile. False when nothing changed hands.
    template <class Hands>
    static bool DealOtherwise(Hands& hands) {
        using Hand = std::remove_pointer_t<decltype(hands.front().Cards)>;
        constexpr bool OfCards = requires(Hand& hand) {
            std::ranges::rotate(hand, hand.begin());
            std::swap(hand.front(), hand.front());
        };
        bool dealt = false;
        std::vector<bool> done(hands.size());
        for (std::size_t one = 0; one < hands.size(); ++one) {
            for (std::size_t other = one + 1; other < hands.size() && !done[one]; ++other) {
                if (done[other] || hands[one].Owner.empty() != hands[other].Owner.empty()) continue;
                if constexpr (requires { hands[one].Cards->size(); }) {
                    if (hands[one].Cards->size() != hands[other].Cards->size()) continue;
                }
                SwapHidden(*hands[one].Cards, *hands[other].Cards);
                done[one] = done[other] = dealt = true;
            }
        }
        if constexpr (OfCards) {
            for (std::size_t one = 0; one < hands.size(); ++one) {
                Hand& pile = *hands[one].Cards;
                if (done[one] || !hands[one].Owner.empty() || pile.size() < 2) continue;
                std::ranges::rotate(pile, std::next(pile.begin()));
                done[one] = dealt = true;
            }
            const auto pile = std::ranges::find_if(
                hands, [](const auto& hand) { return hand.Owner.empty() && !hand.Cards->empty(); });
            for (std::size_t one = 0; one < hands.size() && pile != hands.end(); ++one) {
                if (done[one] || hands[one].Owner.empty() || hands[one].Cards->empty()) continue;
                std::swap(hands[one].Cards->front(), pile->Cards->front());
                dealt = true;
            }
        }
        return dealt;
    }

    // The rules' own swap of what is hidden of two hands, where that is not the whole of them.
    template <class Hand>
    static void SwapHidden(Hand& one, Hand& other) {
        if constexpr (requires { Rules::SwapHands(one, other); }) {
            Rules::SwapHands(one, other);
        } else {
            std::swap(one, other);
        }
    }

    // The audience's people who have not left the game, and the spectators.
    UserIds Watching() const {
        UserIds watching = Host().Spectators();
        for (const std::string& player : Audience()) {
            const SessionUser* member = Host().Room().GetUserById(player);
            if (member && IsPerson(*member) && !member->HasExitedGame) AddIfMissing(watching, player);
        }
        return watching;
    }

    // Each side's copy, written once for all of its viewers.
    bool SendSidesViews() {
        std::vector<UserIds> viewers(static_cast<std::size_t>(Rules::Sides));
        for (const std::string& player : Audience()) {
            const SessionUser* member = Host().Room().GetUserById(player);
            if (member && IsPerson(*member) && !member->HasExitedGame) {
                viewers[std::size_t(Rules::SideOf(_state, player))].push_back(player);
            }
        }
        for (const std::string& spectator : Host().Spectators()) {
            viewers[std::size_t(Rules::SideOf(_state, spectator))].push_back(spectator);
        }
        bool sent = false;
        for (int side = 0; side < Rules::Sides; ++side) {
            if (viewers[std::size_t(side)].empty()) continue;
            Host().Send(Rules::View(_state, Viewer::Side(side)), viewers[std::size_t(side)]);
            sent = true;
        }
        return sent;
    }

    void Told() {
        if constexpr (requires { Rules::Told(_state); }) Rules::Told(_state);
    }

    AnyRecord ViewOf(const Viewer& viewer) const { return ViewOf(viewer, _state); }
    static AnyRecord ViewOf(const Viewer& viewer, const State& state) {
        if constexpr (SameForAll) {
            return Rules::View(state);
        } else if constexpr (BySide) {
            const bool known = viewer.What == Viewer::Kind::Player || viewer.What == Viewer::Kind::Spectator;
            if (!known) return Rules::View(state, viewer);
            return Rules::View(state, Viewer::Side(Rules::SideOf(state, viewer.UserId)));
        } else {
            return Rules::View(state, viewer);
        }
    }

    const UserIds& Audience() const {
        if constexpr (requires { Rules::Audience(_state); }) {
            return Rules::Audience(_state);
        } else {
            return _players;
        }
    }

    // Of a view that is the same for all: the members, or the audience's people and the spectators.
    UserIds EveryViewer() const {
        if constexpr (requires { Rules::Audience(_state); }) {
            UserIds people;
            for (const std::string& id : Rules::Audience(_state)) {
                if (!IsRobotId(id)) AddIfMissing(people, id);
            }
            for (const std::string& id : Host().Spectators()) AddIfMissing(people, id);
            return people;
        } else {
            return Host().Members();
        }
    }

    std::size_t FewestPlayers() const {
        if constexpr (requires { Rules::FewestPlayers; }) return std::size_t(Rules::FewestPlayers);
        return std::size_t(Host().Game().FewestPlayers);
    }

    std::size_t MostPlayers() const {
        if constexpr (requires { Rules::MostPlayers; }) return std::size_t(Rules::MostPlayers);
        return std::size_t(Host().Game().Seats);
    }

    bool IsPlayer(const std::string& userId) const { return std::ranges::find(_players, userId) != _players.end(); }

    State _state{};
    UserIds _players;
    const GameContent _content;
    int _lapses = 0;
    int _robotLapses = 0;

private:
    AnyRecord SpectatorView() override { return GetDataForSpectator({}); }

    // The room notes the vote; the rules may say whose votes decide.
    bool CancelVoted(const Net_UpdateRoom& msg) {
        const bool voted = Host().ToggleCancelVote(msg);
        if constexpr (requires { Rules::Voters(_state); }) {
            int voters = 0;
            int votes = 0;
            for (const std::string& player : Rules::Voters(_state)) {
                const SessionUser* member = Host().Room().GetUserById(player);
                if (!member || member->HasExitedGame) continue;
                ++voters;
                votes += member->HasRequestedLaqv;
            }
            return voters >= 1 && votes > voters / 2;
        }
        return voted;
    }

    void Tell(const std::string& player, const AnyRecord& record, bool keep) final {
        if (!HasEnded() && !IsRobotId(player)) Host().Send(record, {player}, keep);
    }
    void TellAtTable(const std::string& player, const AnyRecord& record, bool keep) final {
        const SessionUser* member = Host().Room().GetUserById(player);
        if (member && !member->HasExitedGame) Tell(player, record, keep);
    }
    void TellSpectators(const std::function<AnyRecord()>& record, bool keep) final {
        const UserIds spectators = Host().Spectators();
        if (!HasEnded() && !spectators.empty()) Host().Send(record(), spectators, keep);
    }
    void TellEachSpectator(const std::function<AnyRecord(const std::string&)>& record) final {
        if (HasEnded()) return;
        for (const std::string& spectator : Host().Spectators()) {
            if (const AnyRecord made = record(spectator)) Host().Send(made, {spectator});
        }
    }

    void Warn(const std::string& player, const std::string& text) {
        if (HasEnded() || IsRobotId(player)) return;
        Host().SendOutside(Net_ServerMessage{.Timer = LapseNoticeSeconds, .msg = text}, {player});
    }
    void TimedOut(const std::string& player, const std::string& text) final {
        if (HasEnded() || IsRobotId(player)) return;
        ++_lapses;
        Warn(player, text);
    }

    void ShowAll() final {
        if (!HasEnded()) SendViews();
    }
    void ShowTo(const std::string& player) final {
        if (HasEnded()) return;
        SendToEachPlayer({player}, [&](const std::string& id) { return ViewOf(Viewer::Player(id)); });
        Sent();
    }

    // The running pause, whose end is the rules' step.
    enum class PauseEnd { Over };
    StepClock<PauseEnd> _pause{[this]() -> KeyedTimers& { return Timers(); }, "pause",
                               [this](PauseEnd) {
                                   if (!HasEnded()) Conclude(PauseOver());
                               }};
    static constexpr bool Pauses = requires(State& state, Random& chance) {
        Rules::Advance(state, chance);
    } || requires(State& state, Random& chance) { Rules::Advance(state, state.Pace.Next, chance); };
    static constexpr bool SameForAll = requires(const State& state) { Rules::View(state); };
    // Whether the rules' `View` tells such a viewer apart.
    static constexpr bool Tells(Hook viewer) { return DeclaredHooks<Rules>().Has(viewer); }
    static constexpr bool BySide = requires(const State& state, const std::string& userId) {
        { Rules::SideOf(state, userId) } -> std::convertible_to<int>;
        { Rules::Sides } -> std::convertible_to<int>;
    };
    static constexpr int SpectatorCopies = [] {
        if constexpr (requires { Rules::SpectatorCopies; }) return int(Rules::SpectatorCopies);
        return 1;
    }();
};

}  // namespace pelmix
