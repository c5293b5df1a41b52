/*
 * Ties the rules to the kit's turn loop: a hook calls a rules function on the room's Battle, and
 * OutcomeOf turns the Came it gives back into the loop's MoveOutcome. Start builds that state and
 * Opening sets the pause for the set-up, which ends through Advance or sooner through a setting in
 * Apply. From then on Apply takes the players' moves and the lapses, and View builds its record
 * from the same state.
 */
#include "games/action/arrowfell/server.h"

#include <algorithm>

#include "games/action/arrowfell/descriptor.h"
#include "games/action/arrowfell/views.h"
#include "games/kit/server/people.h"
#include "games/kit/server/server_entry.h"
#include "games/kit/server/shot_settle.h"
#include "platform/log/log.h"

namespace pelmix::arrowfell {
namespace {

using Turns = ArrowfellTurns;

// The outcome of a step of the rules; an end has the winners in the game.
MoveOutcome OutcomeOf(const Battle& battle, Came came) {
    // Over alone leaves the switch: its winners are read from the game, so WinnerPlayersName has
    // to be filled before a rules function returns Over.
    switch (came) {
        case Came::Nothing: return MoveOutcome::Dropped();
        case Came::Shown: return MoveOutcome::ShownOnly();
        case Came::NextTurn: return MoveOutcome::Moved();
        case Came::Over: break;
    }
    std::vector<std::string> players;
    for (const ArrowfellPlayer& player : battle.Game.Players) players.push_back(player.Name);
    return PeopleWonBy(battle.Game.WinnerPlayersName, players);
}

}  // namespace

std::shared_ptr<const MapSet> LoadMaps(const std::filesystem::path& folder) {
    std::optional<MapSet> maps = MapSet::Load(folder / MapsFileName);
    if (!maps) {
        Log::Error("Arrowfell's maps are missing from {}", folder.string());
        return nullptr;
    }
    return std::make_shared<const MapSet>(std::move(*maps));
}

GameServerEntry ServerEntry() {
    return MakeServerEntry<ArrowfellServer>(
        Descriptor(), RegisterRecords, {RouteOf<Net_ArrowfellData>([](const Net_ArrowfellData& move) {
            if (!move.clientData) return MoveAddress{};
            return MoveAddress{move.clientData->RoomID, move.clientData->Name};
        })},
        [](const std::filesystem::path& folder, Random&) -> GameContent { return LoadMaps(folder); });
}

std::optional<Turns::State> Turns::Start(const TurnStart& start) {
    std::shared_ptr<const MapSet> maps = ContentAs<MapSet>(start.Content);
    if (!maps || maps->Count() == 0) return std::nullopt;
    std::vector<std::string> names = start.Players;
    // The order decides the game: NewGame makes the first name the host and the first half team 0,
    // so of three names the first two are team 0. Each id must belong to a user of the room, since
    // the seat is read straight from the lookup.
    std::ranges::stable_sort(names, {}, [&](const std::string& id) { return start.Room.GetUserById(id)->SeatIndex; });
    names = SeatedWithRobots(std::move(names), 2, start.Chance);
    // The state keeps the clock's address, not a copy, so the clock has to outlive the game.
    return State{.Game = NewGame(start.Room.room.Roomid, names), .Maps = std::move(maps), .Time = &start.Time};
}

MoveOutcome Turns::Opening(State& state) {
    state.SetupEnds = state.Time->Now() + LongestSetup;
    return MoveOutcome::Paused(LongestSetup, /*shown=*/true);
}

MoveOutcome Turns::Advance(State& state, Random& chance) {
    return OutcomeOf(state, BeginWar(state, chance));
}

std::string Turns::ToMove(const State& state) {
    return state.Game.State == ArrowFellGameState::CharacterSelect ? "" : state.Game.Nobat.Str();
}

MoveOutcome Turns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    if (mover.OnBehalf) {
        // The name is copied first because the lapse hands the turn on, and Nobat may then name
        // somebody else.
        const std::string idler = state.Game.Nobat.Str();
        const int missed = state.MissedTurns[idler];
        MoveOutcome lapsed = OutcomeOf(state, Lapse(state));
        // A count that stayed the same means no miss was held against him, and so no warning. A
        // rise from 1 to 2 warns him; one from 2 to 3 reaches MostMissedTurns and removes him.
        if (state.MissedTurns[idler] == missed || lapsed.What == MoveOutcome::Kind::Dropped) return lapsed;
        // His last lapse has put him out; one before it passed his turn.
        if (state.MissedTurns[idler] >= MostMissedTurns) return std::move(lapsed).RemovingForLapses(idler);
        static_assert(MostMissedTurns == 3, "the text counts three missed turns");
        return std::move(lapsed).Warning(idler,
                                         "زمانتان تمام شد و تیری نینداختید؛ نوبتتان گذشت. با سه نوبت پشت سر هم از "
                                         "بازی بیرون می‌روید.");
    }
    ArrowfellGame& game = state.Game;
    if (!move.clientData) return MoveOutcome::Dropped();
    ArrowfellClientSendedData info = *move.clientData;
    // The name and room in the record are only the sender's claim, so the mover's id and the
    // game's own room replace them before the rules read them.
    info.Name = mover.Id;
    info.RoomID = game.RoomId;
    const int player = IndexOf(game, mover.Id);
    if (player < 0 || game.Players[player].Dead) return MoveOutcome::Dropped();
    const bool inSetup = game.State == ArrowFellGameState::CharacterSelect;
    if (info.DataType == SendedDataType::GameSetting) {
        if (!inSetup) return MoveOutcome::Dropped();
        ApplySetting(game, *state.Maps, info);
        return game.HostStarted ? OutcomeOf(state, BeginWar(state, chance)) : MoveOutcome::ShownOnly();
    }
    if (inSetup) return MoveOutcome::Dropped();
    const bool holds = game.Nobat == mover.Id;
    switch (info.DataType) {
        case SendedDataType::Shoot: return OutcomeOf(state, TakeShot(state, info, player, chance));
        case SendedDataType::ChangeWeapon: return holds ? OutcomeOf(state, TakeWeapon(state, player)) : MoveOutcome();
        case SendedDataType::Movement: return holds ? OutcomeOf(state, TakeMove(state, info, player)) : MoveOutcome();
        default: return MoveOutcome::Dropped();
    }
}

MoveOutcome Turns::OnExit(State& state, const std::string& playerId) {
    const int leaver = IndexOf(state.Game, playerId);
    if (leaver < 0) return MoveOutcome::Dropped();
    // Leave answers only whether the game is over. If it goes on, the departure is still a change
    // to show, since the host may have passed on.
    return OutcomeOf(state, Leave(state.Game, leaver) ? Came::Over : Came::Shown);
}

AnyRecord Turns::View(const State& state) {
    return BattleView(state);
}

}  // namespace pelmix::arrowfell
