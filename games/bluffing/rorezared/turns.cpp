/*
 * Turns each action, timeout and departure into a change of the room and a MoveOutcome that says
 * what to announce, whom to tell and which step follows. Opening leads through two timed showings
 * to the passers' turns, then to the questioning, a turn of the godfather. There an accusation
 * runs as a chain of timed steps: a window for the killers if they wake, the search, and the count
 * after a caught thief. These steps share the key Due, and state.Next tells which of them is
 * meant. A decided game ends through Finish.
 */
#include "games/bluffing/rorezared/turns.h"

#include "protocol/game_types.h"

namespace pelmix::rorezared {
namespace {

using Turns = RoreZaredTurns;
// The steps: the box shown to the godfather; in the questioning, the one under way at its time, the killers woken, the
// questioning going on, and the godfather's diamonds counted.
constexpr char ShowGodfather[] = "godfather", Due[] = "due", WakeKillers[] = "wake", Continue[] = "continue",
               Diamonds[] = "diamonds";

Duration Now(const Turns::State& state) {
    return state.Time->Now();
}

// The views that go next announce `event`, with a timer bar of `wait`.
void Announce(Turns::State& state, Announcement event, Duration wait = {}) {
    state.Pace.Last = {std::move(event), wait};
}

// The step under way is `next`, due after `after`.
MoveOutcome Awaiting(Turns::State& state, MoveOutcome outcome, Turns::Pending next, Duration after) {
    // Next holds a single step, so a new one replaces whatever was waiting. Due records the time
    // at which it ends.
    state.Next = next;
    state.Due = Now(state) + after;
    return std::move(outcome).Then(Due, after);
}

// Announces the winners, with the drivers that win with them, and ends the game.
MoveOutcome Finish(const RoreZaredRoom& room, const UserIds& winners, CubaRolls side) {
    // Drivers are added before the result is worked out, so that they are credited and not counted
    // among the losers. With thief a, tramp d, and driver c sitting before d, the text is
    // "a;d;c;".
    const UserIds all = WithDrivers(room, winners);
    auto [credited, losers] = PeopleResult(room, all);
    return MoveOutcome::Over(std::move(credited), std::move(losers))
        .Announcing(Net_RoreZaredGame{Event(room, Actions::EndGame, WinnersText(all), std::string(RollName(side)))})
        .WithoutViews();
}

MoveOutcome GoingOn(const RoreZaredRoom& room) {
    return MoveOutcome::Noted().Announcing(Net_RoreZaredGame{Event(room, Actions::ContinueGame)});
}

// Announces the caught thief; the game goes on unless his diamonds complete the godfather's, now or after a while.
MoveOutcome CaughtThief(Turns::State& state, const RoreZaredPlayer& thief, Duration after) {
    // The event carries the thief in TargetId, his diamonds in SenderId and the name of his role
    // in Smoke.
    RoreZaredAction caught = Event(state.Room, Actions::KillThef, thief.UserId, std::to_string(thief.DiamondCount));
    caught.Smoke = std::string(RollName(CubaRolls::Thief));
    MoveOutcome shown = MoveOutcome::ShownOnly().Announcing(Net_RoreZaredGame{caught});
    // No wait when he has left the game: the count follows at once under its own key, and
    // state.Next is not touched.
    if (after == Duration()) return std::move(shown).Then(Diamonds);
    return Awaiting(state, std::move(shown), Turns::Pending::Diamonds, after);
}

MoveOutcome CheckDiamonds(const RoreZaredRoom& room) {
    if (GodfatherHasAllDiamonds(room)) return Finish(room, LoyalsAndGodfather(room), CubaRolls::Godfather);
    return GoingOn(room);
}

MoveOutcome SearchAccused(Turns::State& state, const std::string& target) {
    RoreZaredRoom& room = state.Room;
    switch (SearchPockets(room, target)) {
        case Search::LoyalLost: return Finish(room, ThievesAndTramps(room), CubaRolls::Thief);
        // The agent is the only winner named here, and his own role is the side.
        case Search::AgentWins: return Finish(room, {target}, FindPlayer(room, target)->Roll);
        case Search::ThiefCaught: return CaughtThief(state, *FindPlayer(room, target), SearchTime);
        case Search::LoyalForgiven:
        // The views reveal the result first; that the game continues is announced in a step of its
        // own.
        case Search::Out: return MoveOutcome::ShownOnly().Then(Continue);
        case Search::Nothing: break;
    }
    return GoingOn(room);
}

MoveOutcome Sticker(Turns::State& state, const std::string& sender, const std::string& index) {
    const std::optional<int> sticker = ReadSticker(index);
    const Duration now = Now(state);
    const auto last = state.Stickers.find(sender);
    // A first sticker has no earlier time and passes. Only accepted ones are recorded below, so
    // refused ones do not lengthen the wait.
    const bool isSpaced = last == state.Stickers.end() || now - last->second >= StickerSpacing;
    if (!state.Room.IsStartedGame || FindPlayer(state.Room, sender)->IsKilled || !sticker || !isSpaced) {
        return MoveOutcome::Dropped();
    }
    state.Stickers[sender] = now;
    return MoveOutcome::Noted().Announcing(
        Net_RoreZaredGame{Event(state.Room, Actions::Sticker, std::to_string(*sticker), sender)});
}

MoveOutcome Accusation(Turns::State& state, const std::string& sender, const std::string& target) {
    RoreZaredRoom& room = state.Room;
    if (!MayAccuse(room, sender, target)) return MoveOutcome::Dropped();
    const bool killersWake = Accuse(room, target);
    // One that replaces a killer window or a search leaves the time as it is, or he could hold the game for ever.
    const bool restarts = Turns::Left(state) == Duration();
    // The time left had to be read before this point, because Awaiting sets a new Due.
    if (!killersWake) {
        MoveOutcome noted = MoveOutcome::Noted().Announcing(Net_RoreZaredGame{Event(room, Actions::CloseMic)});
        if (restarts) noted = std::move(noted).RestartingClock();
        return Awaiting(state, std::move(noted), Turns::Pending::Search, SearchTime);
    }
    room.IsWakeupKillerTime = true;
    // An empty announcement, so the views shown next bring just the timer bar of the window.
    Announce(state, {}, KillerTime);
    MoveOutcome shown = MoveOutcome::ShownOnly().Announcing(Net_RoreZaredGame{Event(room, Actions::CloseMic)});
    if (restarts) shown = std::move(shown).RestartingClock();
    // WakeKillers follows at once, while the window itself closes later through Due.
    return Awaiting(state, std::move(shown).Then(WakeKillers), Turns::Pending::KillerWindow, KillerTime);
}

// The box goes on; a passer's step runs its time.
void PassOn(Turns::State& state) {
    if (PassBox(state.Room)) state.Due = Now(state) + MoveBoxTime;
}

// One who took nothing is told what he was given.
MoveOutcome EndPassStep(Turns::State& state, Random& chance) {
    // Found before PassOn changes the holder, since the message must go to the one whose step has
    // just ended.
    const RoreZaredPlayer& player = *FindPlayer(state.Room, state.Room.BoxHolder);
    const std::optional<ForcedItem> item = EndBoxStep(state.Room, chance);
    PassOn(state);
    if (!item || player.ExitedInGame || IsRobotId(player.UserId)) return MoveOutcome::Moved();
    return MoveOutcome::Moved().Telling(
        player.UserId,
        Net_RoreZaredGame{Event(state.Room, Actions::ForceToSetRoll, std::to_string(item->Count), item->Name)});
}

}  // namespace

// The first views go out before the box is shown; the godfather's time starts only in the
// ShowGodfather step.
MoveOutcome Turns::Opening(State&) {
    return MoveOutcome::ShownOnly().Then(ShowGodfather);
}

MoveOutcome Turns::Advance(State& state, Pause pause, Random&) {
    switch (pause) {
        case Pause::ShowBox:
            state.Room.Stage = Step::ShowingBox;
            state.Due = Now(state) + ShowBoxTime;
            // This announcement has no TargetId, so it does not give away what is in the box.
            return Show(state, {{.Action = Actions::ShowBox}, ShowBoxTime}, Pause::PassBox, ShowBoxTime);
        case Pause::PassBox: PassOn(state); return MoveOutcome::Moved();
    }
    return MoveOutcome::Dropped();
}

// An empty id means that nobody is to move, as while the box is being shown.
std::string Turns::ToMove(const State& state) {
    switch (state.Room.Stage) {
        case Step::Passing: return state.Room.BoxHolder;
        case Step::Questioning: return Godfather(state.Room).UserId;
        default: return "";
    }
}

Duration Turns::TurnTime(const State& state) {
    return state.Room.Stage == Step::Questioning ? QuestioningLimit : MoveBoxTime;
}

void Turns::OnTurn(State& state) {
    const bool passing = state.Room.Stage == Step::Passing;
    Announce(state, passing ? StepEvent(state.Room) : Announcement{.Action = Actions::HideBox},
             passing ? MoveBoxTime : Duration());
}

MoveOutcome Turns::TurnShown(State& state, Random&) {
    // IsStartedGame lets this happen once, on the first turn of the questioning. Until it is set,
    // accusations and stickers are refused.
    if (state.Room.Stage != Step::Questioning || state.Room.IsStartedGame) return MoveOutcome::Dropped();
    state.Room.IsStartedGame = true;
    return MoveOutcome::Noted().Announcing(Net_RoreZaredGame{Event(state.Room, Actions::StartedGame)});
}

MoveOutcome Turns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    RoreZaredRoom& room = state.Room;
    // Handled before the player is looked up, so a holder who has left still passes the box on
    // when his time ends. In the questioning it is the godfather whose time is out, and he loses.
    if (mover.OnBehalf) {
        if (room.Stage == Step::Passing) return EndPassStep(state, chance);
        return Finish(room, ThievesAndTramps(room), CubaRolls::Thief);
    }
    const RoreZaredPlayer* player = FindPlayer(room, mover.Id);
    if (!player || player->ExitedInGame) return MoveOutcome::Dropped();
    const RoreZaredAction& action = move.RoreZaredGameData;
    // A take changes only what the taker's own table shows already, so nothing is sent.
    if (IsTake(action.Action))
        return ApplyTake(room, mover.Id, action.Action) ? MoveOutcome::Noted() : MoveOutcome::Dropped();
    switch (action.Action) {
        case Actions::Sticker: return Sticker(state, mover.Id, action.TargetId);
        case Actions::Mic: {
            const std::optional<bool> opened = ToggleFloor(room, mover.Id, action.TargetId);
            // No value means a refusal; false is an accepted request that closed the floor.
            if (!opened) return MoveOutcome::Dropped();
            return MoveOutcome::Noted().Announcing(
                Net_RoreZaredGame{Event(room, *opened ? Actions::OpenMic : Actions::CloseMic, action.TargetId)});
        }
        case Actions::GodWantsDiamonds: return Accusation(state, mover.Id, action.TargetId);
        case Actions::KilledByKiller: return RecordKill(room, mover.Id) ? MoveOutcome::Noted() : MoveOutcome::Dropped();
        default: return MoveOutcome::Dropped();
    }
}

MoveOutcome Turns::Advance(State& state, const std::string& key, Random&) {
    RoreZaredRoom& room = state.Room;
    if (key == WakeKillers) {
        MoveOutcome told = MoveOutcome::Noted();
        for (const std::string& killer : GetRollsUserId(room, CubaRolls::Killer)) {
            const RoreZaredPlayer* player = FindPlayer(room, killer);
            // Those who left and robots get no message.
            if (player->ExitedInGame || IsRobotId(killer)) continue;
            told = std::move(told).Telling(
                killer, Net_RoreZaredGame{Event(room, Actions::WakeupKiller, room.TargetOfGodfather.Str(), killer)});
        }
        return told;
    }
    if (key == Continue) return GoingOn(room);
    if (key == Diamonds) return CheckDiamonds(room);
    if (key == ShowGodfather) {
        state.Due = Now(state) + ShowBoxToGodfatherTime;
        // The box text is set here for the godfather; the views of the others must come out
        // without it.
        return Show(state, {{.Action = Actions::ShowBoxToGodfather, .TargetId = BoxText(room)}, ShowBoxToGodfatherTime},
                    Pause::ShowBox, ShowBoxToGodfatherTime);
    }
    // Next is emptied before the step runs, because the step may set its own successor: the window
    // sets Search, and a caught thief sets Diamonds. Emptying it afterwards would lose that. If
    // nothing is waiting, the call is dropped.
    switch (std::exchange(state.Next, Pending::None)) {
        case Pending::KillerWindow: {
            room.IsWakeupKillerTime = false;
            // A winning killer ends the game here, before the accused is searched.
            if (const UserIds winners = AgentKillers(room); !winners.empty()) {
                return Finish(room, winners, CubaRolls::Killer);
            }
            // Shots count for one accused only; kept, they would carry over into the next window.
            room.killerInfos.clear();
            return Awaiting(state, GoingOn(room), Pending::Search, SearchTime);
        }
        case Pending::Search: return SearchAccused(state, room.TargetOfGodfather.Str());
        case Pending::Diamonds: return CheckDiamonds(room);
        case Pending::None: break;
    }
    return MoveOutcome::Dropped();
}

MoveOutcome Turns::OnExit(State& state, const std::string& playerId) {
    RoreZaredRoom& room = state.Room;
    RoreZaredPlayer* player = FindPlayer(room, playerId);
    if (!player || player->ExitedInGame) return MoveOutcome::Dropped();
    // Set before the checks below, so that one who is out or has no role is marked as gone too.
    player->ExitedInGame = true;
    // One who is out already takes nothing more with him.
    if (player->IsKilled) return MoveOutcome::Dropped();
    switch (player->Roll) {
        // He has taken nothing yet, so there is nothing to hand over or to show.
        case CubaRolls::None: return MoveOutcome::Dropped();
        case CubaRolls::Godfather: return Finish(room, ThievesAndTramps(room), CubaRolls::Thief);
        // CatchThief must change the room first, as the count that follows at once reads it.
        case CubaRolls::Thief: CatchThief(room, *player); return CaughtThief(state, *player, {});
        default: player->IsKilled = true; return MoveOutcome::ShownOnly();
    }
}

}  // namespace pelmix::rorezared
