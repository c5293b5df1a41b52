#include "games/action/arrowfell/server.h"

#include <algorithm>
#include <cmath>

#include "games/action/arrowfell/descriptor.h"
#include "games/kit/server/people.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::arrowfell {
namespace {

using Turns = ArrowfellTurns;

constexpr int RobotNumberFrom = 1000;
constexpr int RobotNumberTo = 9999;
constexpr int MostMissedTurns = 3;

Duration Seconds(float seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

float SecondsOf(Duration duration) {
    return std::chrono::duration<float>(duration).count();
}

Duration Now(const Turns::State& state) {
    return state.Time->Now();
}

const Map& MapOf(const Turns::State& state) {
    return state.Maps->At(state.Game.MapID);
}

// Ends with the winners in the state.
MoveOutcome Ending(const ArrowfellGame& game) {
    std::vector<std::string> players;
    for (const ArrowfellPlayer& player : game.Players) players.push_back(player.Name);
    return PeopleWonBy(game.WinnerPlayersName, players);
}

MoveOutcome BeginWar(Turns::State& state, Random& chance) {
    ArrowfellGame& game = state.Game;
    if (game.State != ArrowFellGameState::CharacterSelect) return MoveOutcome::Dropped();
    StartWar(game, MapOf(state), chance);
    // Players who left during the set-up may have left one side alone.
    if (CheckEndGame(game)) return Ending(game);
    state.Delay = 0;
    return MoveOutcome::Moved();
}

MoveOutcome TakeShot(Turns::State& state, const ArrowfellClientSendedData& info, int shooter, Random& chance) {
    ArrowfellGame& game = state.Game;
    const Map& map = MapOf(state);
    if (!ShotIsSound(info, map)) return MoveOutcome::Dropped();
    CommitPositions(game);
    if (game.Nobat != info.Name) return MoveOutcome::Dropped();
    state.Timed = false;
    state.MissedTurns.erase(info.Name.Str());
    const ShotOutcome outcome = Shoot(game, map, shooter, info, chance);
    if (outcome.Over) return Ending(game);
    state.Delay = outcome.Delay;
    state.WarAfterViews = state.ResetAfterViews = true;
    return MoveOutcome::Moved();
}

MoveOutcome TakeMove(Turns::State& state, const ArrowfellClientSendedData& info, int holder) {
    ArrowfellGame& game = state.Game;
    if (!game.CanMove || info.Dir < -1 || info.Dir > 1) return MoveOutcome::Dropped();
    ArrowfellPlayer& walker = game.Players[holder];
    if (info.Dir == 0 && walker.Dir == 0) return MoveOutcome::Dropped();
    walker.Dir = info.Dir;
    if (info.Dir == 0) StopWalk(walker, MapOf(state), info.EndPos.x, SecondsOf(Now(state) - state.TurnStart));
    state.Label = ArrowFellGameState::Movement;
    return MoveOutcome::ShownOnly();
}

// The turn's clock has run out.
MoveOutcome Lapse(Turns::State& state) {
    ArrowfellGame& game = state.Game;
    state.Timed = false;
    if (game.State != ArrowFellGameState::War) return MoveOutcome::Dropped();
    CommitPositions(game);
    const int idler = IndexOf(game, game.Nobat);
    if (idler >= 0 && !IsRobotId(game.Nobat) && ++state.MissedTurns[game.Nobat.Str()] >= MostMissedTurns) {
        PutOut(game.Players[idler], /*left=*/false);
        if (CheckEndGame(game)) return Ending(game);
    }
    ChangeNobat(game);
    state.Delay = 0;
    state.ResetAfterViews = state.ClockHidden = true;
    return MoveOutcome::Moved();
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
    std::ranges::stable_sort(names, {}, [&](const std::string& id) { return start.Room.GetUserById(id)->SeatIndex; });
    while (names.size() < 2) {
        names.push_back(RobotPrefix + std::to_string(start.Chance.Next(RobotNumberFrom, RobotNumberTo)));
    }
    return State{.Game = NewGame(start.Room.room.Roomid, names), .Maps = std::move(maps), .Time = &start.Time};
}

MoveOutcome Turns::Opening(State& state) {
    state.SetupEnds = Now(state) + LongestSetup;
    return MoveOutcome::Paused(LongestSetup, /*shown=*/true);
}

MoveOutcome Turns::AfterPause(State& state, Random& chance) {
    return BeginWar(state, chance);
}

std::string Turns::ToMove(const State& state) {
    return state.Game.State == ArrowFellGameState::CharacterSelect ? "" : state.Game.Nobat.Str();
}

Duration Turns::TurnTime(const State& state) {
    return Seconds(state.Delay) + std::chrono::seconds(state.Game.GameTime);
}

void Turns::OnTurn(State& state) {
    state.TurnStart = Now(state);
    state.Timed = true;
}

MoveOutcome Turns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    if (mover.OnBehalf) return Lapse(state);
    ArrowfellGame& game = state.Game;
    if (!move.clientData) return MoveOutcome::Dropped();
    ArrowfellClientSendedData info = *move.clientData;
    info.Name = mover.Id;
    info.RoomID = game.RoomId;
    const int player = IndexOf(game, mover.Id);
    if (player < 0 || game.Players[player].Dead) return MoveOutcome::Dropped();
    const bool inSetup = game.State == ArrowFellGameState::CharacterSelect;
    if (info.DataType == SendedDataType::GameSetting) {
        if (!inSetup) return MoveOutcome::Dropped();
        ApplySetting(game, *state.Maps, info);
        return game.HostStarted ? BeginWar(state, chance) : MoveOutcome::ShownOnly();
    }
    if (inSetup) return MoveOutcome::Dropped();
    switch (info.DataType) {
        case SendedDataType::Shoot: return TakeShot(state, info, player, chance);
        case SendedDataType::ChangeWeapon:
            if (game.Nobat != mover.Id || !ChangeWeapon(game, player)) return MoveOutcome::Dropped();
            state.Label = ArrowFellGameState::SetAmpol;
            return MoveOutcome::ShownOnly();
        case SendedDataType::Movement:
            if (game.Nobat != mover.Id) return MoveOutcome::Dropped();
            return TakeMove(state, info, player);
        default: return MoveOutcome::Dropped();
    }
}

MoveOutcome Turns::OnExit(State& state, const std::string& playerId) {
    const int leaver = IndexOf(state.Game, playerId);
    if (leaver < 0) return MoveOutcome::Dropped();
    return Leave(state.Game, leaver) ? Ending(state.Game) : MoveOutcome::ShownOnly();
}
AnyRecord Turns::View(const State& state) {
    Net_ArrowfellData data{.GameData = state.Game};
    if (state.Label) data.GameData->State = *state.Label;
    // In the set-up, what is left before the battle begins by itself.
    const Duration now = Now(state);
    const bool inSetup = state.Game.State == ArrowFellGameState::CharacterSelect;
    const Duration ends = inSetup ? state.SetupEnds : state.TurnStart + TurnTime(state);
    const bool runs = inSetup || (state.Timed && !state.ClockHidden);
    data.GameData->TurnSecondsLeft = runs ? SecondsOf(std::max(Duration(), ends - now)) : 0;
    return data;
}

void Turns::Told(State& state) {
    state.Label.reset();
    state.ClockHidden = false;
    if (std::exchange(state.WarAfterViews, false)) state.Game.State = ArrowFellGameState::War;
    if (std::exchange(state.ResetAfterViews, false)) ResetWeapon(state.Game);
}

}  // namespace pelmix::arrowfell
