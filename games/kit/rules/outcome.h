// What a move, a step or a pause of a game's rules comes to, who makes a move, and whom a view is for: the words in
// which a rules library speaks to the kit's loops (`games/kit/server/rules_game.h`). Nothing here knows a server.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/kit/rules/hooks.h"
#include "games/kit/rules/lapses.h"
#include "platform/async/date_time.h"
#include "platform/json/record.h"

namespace pelmix {

using UserIds = std::vector<std::string>;

// What a move came to.
struct MoveOutcome {
    enum class Kind {
        Dropped,    // Not a move of this game, or not the sender's to make: nothing changes and nobody is told.
        Refused,    // Nothing changes but the sender's own view, which he alone is sent again; his time runs on.
        Answered,   // Nothing else: the sender alone has been sent his answer (`Reply`).
        Noted,      // The state has changed, but nobody is told yet and the turn runs on.
        Moved,      // The game goes on with the next turn.
        Shown,      // The state has changed, but the turn runs on: the views are sent and no clock restarts.
        Paused,     // The turn stops; after `Pause` the rules' `Advance` says what comes. A move may still come.
        Over,       // The game has a result; none for a draw.
        Cancelled,  // The game ends without a result.
    };
    Kind What = Kind::Dropped;
    UserIds Winners;
    UserIds Losers;
    bool Shown = false;      // Of a pause or an end without a result: the views are sent first.
    bool Unshown = false;    // Of an end with a result whose views went before it: none are sent again.
    bool Witnessed = false;  // Of an end with a result: without anybody to send its views to, it has none.
    Duration Pause{};
    // What a person's move sends him alone before anything else: the rules' `Answer`, or else his own view; a kept one
    // is what he is sent again when he returns.
    enum class Reply { None, Kept, Unkept };
    Reply Answer = Reply::None;
    // Of an outcome that leaves the turn running (`Shown`, `Noted`) in a game in turns: what becomes of the turn's
    // clock, and the steps that follow, in their order, each at once or after its time while the turn runs.
    enum class ClockChange { Keeps, Stops, Restarts };
    ClockChange Clock = ClockChange::Keeps;
    struct Step {
        std::string Key;
        std::optional<Duration> After;  // None runs it at once; a time, even of zero, on a timer.
        bool OffQueue = false;          // Played on the thinking pool, such as a strike played to rest.
        bool CalledOff = false;         // The step of that key that waits on its timer is dropped.
        bool NewTurn = false;           // A turn begins here: what the steps before it left waiting is dropped.
    };
    std::vector<Step> Steps;
    // What single players are told before anything else, and never sent again when they return.
    std::vector<std::pair<std::string, AnyRecord>> Notices;
    // What every player still in the game and every spectator is told after those, never sent again either.
    std::vector<AnyRecord> Announcements;
    // What single persons are told outside the table, in the app's timed window, before anything else of the outcome
    // and so before its result: that their lapses have put them out, or what a lapse chose for them. Robots are told
    // nothing.
    std::vector<std::pair<std::string, std::string>> Warnings;

    static MoveOutcome Dropped() { return {}; }
    static MoveOutcome Refused() { return {.What = Kind::Refused}; }
    static MoveOutcome Answered(bool kept = false) {
        return {.What = Kind::Answered, .Answer = kept ? Reply::Kept : Reply::Unkept};
    }
    static MoveOutcome Noted() { return {.What = Kind::Noted}; }
    static MoveOutcome Moved() { return {.What = Kind::Moved}; }
    static MoveOutcome ShownOnly() { return {.What = Kind::Shown}; }
    static MoveOutcome Paused(Duration pause, bool shown = false) {
        return {.What = Kind::Paused, .Shown = shown, .Pause = pause};
    }
    static MoveOutcome Over(UserIds winners = {}, UserIds losers = {}) {
        return {.What = Kind::Over, .Winners = std::move(winners), .Losers = std::move(losers)};
    }
    static MoveOutcome Cancelled(bool shown = false) { return {.What = Kind::Cancelled, .Shown = shown}; }
    // A result where `winners` win and the rest of `players` lose.
    static MoveOutcome WonBy(UserIds winners, const UserIds& players) {
        UserIds losers;
        for (const std::string& player : players) {
            if (std::ranges::find(winners, player) == winners.end()) losers.push_back(player);
        }
        return Over(std::move(winners), std::move(losers));
    }
    // The same, for an end whose views went before it.
    MoveOutcome WithoutViews() && {
        Unshown = true;
        return std::move(*this);
    }
    // The same, for an end that has a result only where somebody is sent its views.
    MoveOutcome UnlessUnseen() && {
        Witnessed = true;
        return std::move(*this);
    }
    // The same, with the turn's clock stopped, such as after a play whose effect is still to come.
    MoveOutcome StoppingClock() && {
        Clock = ClockChange::Stops;
        return std::move(*this);
    }
    // The same, with the turn's clock started again for the one to move, such as for a colour to name.
    MoveOutcome RestartingClock() && {
        Clock = ClockChange::Restarts;
        return std::move(*this);
    }
    // The same, followed by the rules' step `key`: at once without `after`, or on a timer of its own.
    MoveOutcome Then(std::string key, std::optional<Duration> after = std::nullopt) && {
        Steps.push_back({std::move(key), after});
        return std::move(*this);
    }
    // The same, dropping the rules' step `key` that waits on its timer, if any, such as a wait that a move answered.
    MoveOutcome CallingOff(std::string key) && {
        Steps.push_back({.Key = std::move(key), .CalledOff = true});
        return std::move(*this);
    }
    // The same, beginning a new turn of rules that time every wait with their own steps: a step or run asked for
    // before it, and still to come, is dropped when it is due, such as a robot's thought for a turn that has passed.
    MoveOutcome Turning() && {
        Steps.push_back({.NewTurn = true});
        return std::move(*this);
    }
    // The same, followed by the rules' run `key` off the room's queue, whose result comes back to the state.
    MoveOutcome ThenOffQueue(std::string key) && {
        Steps.push_back({std::move(key), std::nullopt, /*OffQueue=*/true});
        return std::move(*this);
    }
    // The same, telling `player` alone what only he may see, such as the card that he has just taken.
    MoveOutcome Telling(std::string player, AnyRecord notice) && {
        Notices.emplace_back(std::move(player), std::move(notice));
        return std::move(*this);
    }
    // The same, telling every player still in the game and every spectator what happened, such as a sticker shown.
    MoveOutcome Announcing(AnyRecord announcement) && {
        Announcements.push_back(std::move(announcement));
        return std::move(*this);
    }
    // The same, telling `player` outside the table, before anything else, what his lapse came to.
    MoveOutcome Warning(std::string player, std::string text) && {
        Warnings.emplace_back(std::move(player), std::move(text));
        return std::move(*this);
    }
    // The same, telling `player` that his lapses have put him out of the game.
    MoveOutcome RemovingForLapses(std::string player) && {
        return std::move(*this).Warning(std::move(player), RemovedForLapsesText);
    }
    // The same, after the mover's own answer.
    MoveOutcome AfterAnswer(bool kept) && {
        Answer = kept ? Reply::Kept : Reply::Unkept;
        return std::move(*this);
    }
};

// Who a view is for: a player of the game, a spectator, or the record of the whole state for a crash report; and,
// where the rules' `Optional` names them, a spectator who joins (`Hook::Joining`), a player who comes back
// (`Hook::Returning`), a mover whose move was refused (`Hook::Refused`) or answered (`Hook::Answered`), and a spectator
// whose move asks for the table (`Asking`, of rules that give `AsksForTable`). Rules that
// show each side its copy (`Sides`, `SideOf`) are asked for that copy once a side (`Side`). An empty view sends one
// who joins nothing, and gives one who comes back the last view he was sent and a mover his own view.
struct Viewer {
    enum class Kind { Player, Spectator, Record, Joining, Returning, Refused, Answered, Asking, Side };
    Kind What = Kind::Spectator;
    std::string UserId;  // A player's, or a spectator's where he is known.
    int Of = 0;          // The side, of a side's copy.
    Duration Left{};     // Of one who joins or comes back: the time left of the turn he comes into.

    static Viewer Player(std::string userId) { return {.What = Kind::Player, .UserId = std::move(userId)}; }
    static Viewer Spectator(std::string userId = {}) { return {.UserId = std::move(userId)}; }
    static Viewer Record() { return {.What = Kind::Record}; }
    static Viewer Joining(std::string userId) { return {.What = Kind::Joining, .UserId = std::move(userId)}; }
    static Viewer Returning(std::string userId) { return {.What = Kind::Returning, .UserId = std::move(userId)}; }
    static Viewer Refused(std::string userId) { return {.What = Kind::Refused, .UserId = std::move(userId)}; }
    static Viewer Answered(std::string userId) { return {.What = Kind::Answered, .UserId = std::move(userId)}; }
    static Viewer Asking(std::string userId) { return {.What = Kind::Asking, .UserId = std::move(userId)}; }
    static Viewer Side(int side) { return {.What = Kind::Side, .Of = side}; }
};

// A record that one who joins or comes back is sent after his view (`Notices`), kept for his return or not.
struct Notice {
    AnyRecord Record;
    bool Kept = true;
};

// Who makes a move: a person, or the kit on behalf of a robot or an idler with the rules' own choice, which the rules
// may take without the checks that a person's move passes.
struct Mover {
    std::string Id;
    bool OnBehalf = false;
};

}  // namespace pelmix
