#include "games/bluffing/rorezared/server.h"

#include <charconv>

#include "protocol/game_types.h"

#include "games/bluffing/rorezared/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::rorezared {
namespace {

// The box's steps, the killer window and the search, one after another.
constexpr char StepTimer[] = "step";
// Runs while the godfather questions; an accusation starts it again.
constexpr char QuestioningTimer[] = "questioning";

bool IsTake(Actions action) {
    return action >= Actions::GetDiamond && action <= Actions::HideLoyalGetone;
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<RoreZaredServer>(Descriptor(), RegisterRecords, {RouteOf<Net_RoreZaredGame>([](auto& move) {
                                                return MoveAddress{move.RoreZaredGameData.RoomId,
                                                                   move.RoreZaredGameData.SenderId};
                                            })});
}

void RoreZaredServer::Start() {
    const RoomRoster& room = Host().Room();
    UserIds players;
    for (const std::string& id : room.GetSeatedUserIds()) {
        if (const SessionUser* user = room.GetUserById(id); user && !user->IsSpectator) players.push_back(id);
    }
    // The room starts no game with fewer than five; this holds for a room that would.
    if (players.empty()) return Cancel();
    const std::string godfather = players.front();
    UserIds passers(players.begin() + 1, players.end());
    Host().GetRandom().Shuffle(passers);
    _room = NewRoom(passers, godfather, room.room.Roomid);
    if (!_room) return Cancel();
    BroadcastToPlayers();
    ShowBoxToGodfather();
}

void RoreZaredServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* carrier = data.As<Net_RoreZaredGame>();
    const SessionUser* member = Host().Room().GetUserById(senderID);
    if (_disposed || !_room || !carrier || !member || member->IsSpectator) return;
    const RoreZaredPlayer* player = FindPlayer(*_room, senderID);
    if (!player || player->ExitedInGame) return;

    const RoreZaredAction& action = carrier->RoreZaredGameData;
    // A take changes only what the taker's own table shows already, so nothing is sent.
    if (IsTake(action.Action)) return static_cast<void>(ApplyTake(*_room, senderID, action.Action));
    switch (action.Action) {
        case Actions::Sticker: return OnSticker(senderID, action.TargetId);
        case Actions::Mic: return OnFloor(senderID, action.TargetId);
        case Actions::GodWantsDiamonds: return OnAccusation(senderID, action.TargetId);
        case Actions::KilledByKiller: return static_cast<void>(RecordKill(*_room, senderID));
        default: return;
    }
}

void RoreZaredServer::OnPlayerExited(const std::string& playerID) {
    const SessionUser* member = Host().Room().GetUserById(playerID);
    if (_disposed || !_room || !member || member->IsSpectator) return;
    RoreZaredPlayer* player = FindPlayer(*_room, playerID);
    if (!player || player->ExitedInGame) return;
    player->ExitedInGame = true;
    // One who is out already takes nothing more with him.
    if (player->IsKilled) return;
    switch (player->Roll) {
        case CubaRolls::None: return;
        case CubaRolls::Godfather: return Finish(ThievesAndTramps(*_room), CubaRolls::Thief);
        case CubaRolls::Thief: CatchThief(*_room, *player); return AnnounceCaughtThief(*player, {});
        default: player->IsKilled = true; return BroadcastToPlayers();
    }
}

void RoreZaredServer::DisposeGame() {
    _disposed = true;
    GameBase::DisposeGame();
}

AnyRecord RoreZaredServer::GetCurrentGameData() {
    return _room ? AnyRecord(*_room) : AnyRecord();
}

AnyRecord RoreZaredServer::GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) {
    const RoreZaredPlayer* player = _room ? FindPlayer(*_room, playerID) : nullptr;
    if (!player || player->ExitedInGame) return lastState;
    return Net_RoreZaredGame{PlayerView(*_room, playerID, StepEvent(), Timers().Remaining(StepTimer))};
}

void RoreZaredServer::OnReturned(const std::string& userID) {
    if (!_room || _room->Stage != Step::Questioning) return;
    for (const RoreZaredPlayer& player : _room->Players) {
        if (player.IsOpenedMic) SendDataToOnePlayer(Event(*_room, Actions::OpenMic, player.UserId), userID);
    }
}

AnyRecord RoreZaredServer::SpectatorView() {
    if (!_room) return {};
    return Net_RoreZaredGame{rorezared::SpectatorView(*_room, StepEvent(), Timers().Remaining(StepTimer))};
}

Announcement RoreZaredServer::StepEvent() const {
    switch (_room->Stage) {
        case Step::ShowingToGodfather: return {.Action = Actions::ShowBoxToGodfather, .TargetId = BoxText(*_room)};
        case Step::ShowingBox: return {.Action = Actions::ShowBox};
        case Step::Passing:
            return {.Action = Actions::SendBox, .TargetId = _room->BoxHolder, .SenderId = BoxText(*_room)};
        case Step::Questioning: return {.Action = Actions::StartedGame};
    }
    return {};
}

void RoreZaredServer::ShowBoxToGodfather() {
    _room->Stage = Step::ShowingToGodfather;
    BroadcastToPlayers({.Action = Actions::ShowBoxToGodfather, .TargetId = BoxText(*_room)}, ShowBoxToGodfatherTime);
    Timers().StartTimer(StepTimer, ShowBoxToGodfatherTime, [this] { ShowBox(); });
}

void RoreZaredServer::ShowBox() {
    _room->Stage = Step::ShowingBox;
    BroadcastToPlayers({.Action = Actions::ShowBox}, ShowBoxTime);
    Timers().StartTimer(StepTimer, ShowBoxTime, [this] {
        _room->Stage = Step::Passing;
        PassFrom(0);
    });
}

void RoreZaredServer::PassFrom(size_t place) {
    const std::vector<RoreZaredPlayer>& players = _room->Players;
    while (place < players.size() && (players[place].Roll == CubaRolls::Godfather || players[place].IsGettedItemInBox))
        ++place;
    if (place == players.size()) return BeginQuestioning();
    const std::string& holder = _room->BoxHolder = players[place].UserId;
    BroadcastToPlayers({.Action = Actions::SendBox, .TargetId = holder, .SenderId = BoxText(*_room)}, MoveBoxTime);
    Timers().StartTimer(StepTimer, MoveBoxTime, [this, place] { EndPassStep(place); });
}

void RoreZaredServer::EndPassStep(size_t place) {
    RoreZaredPlayer& player = _room->Players[place];
    _room->BoxHolder.clear();
    if (player.Roll == CubaRolls::None) {
        const ForcedItem item = GetRandomRoll(*_room, player, Host().GetRandom());
        SendDataToOnePlayer(Event(*_room, Actions::ForceToSetRoll, std::to_string(item.Count), item.Name),
                            player.UserId);
    }
    player.IsGettedItemInBox = true;
    PassFrom(place + 1);
}

void RoreZaredServer::BeginQuestioning() {
    _room->Stage = Step::Questioning;
    BroadcastToPlayers({.Action = Actions::HideBox});
    _room->IsStartedGame = true;
    BroadcastToAll(Event(*_room, Actions::StartedGame));
    Timers().StartTimer(QuestioningTimer, QuestioningLimit,
                        [this] { Finish(ThievesAndTramps(*_room), CubaRolls::Thief); });
}

void RoreZaredServer::OnSticker(const std::string& sender, const std::string& index) {
    int sticker = -1;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), sticker);
    const bool isSticker =
        error == std::errc() && end == index.data() + index.size() && sticker >= 0 && sticker < StickerCount;
    const Duration now = Host().GetClock().Now();
    const auto last = _stickers.find(sender);
    const bool isSpaced = last == _stickers.end() || now - last->second >= StickerSpacing;
    if (!_room->IsStartedGame || FindPlayer(*_room, sender)->IsKilled || !isSticker || !isSpaced) return;
    _stickers[sender] = now;
    BroadcastToAll(Event(*_room, Actions::Sticker, std::to_string(sticker), sender));
}

void RoreZaredServer::OnFloor(const std::string& sender, const std::string& target) {
    const std::optional<bool> opened = ToggleFloor(*_room, sender, target);
    if (!opened) return;
    BroadcastToAll(Event(*_room, *opened ? Actions::OpenMic : Actions::CloseMic, target));
}

void RoreZaredServer::OnAccusation(const std::string& sender, const std::string& target) {
    if (!MayAccuse(*_room, sender, target)) return;
    const bool killersWake = Accuse(*_room, target);
    BroadcastToAll(Event(*_room, Actions::CloseMic));
    // One that replaces a killer window or a search leaves the time as it is, or he could hold the game for ever.
    if (Timers().Remaining(StepTimer) == Duration()) {
        Timers().StartTimer(QuestioningTimer, QuestioningLimit,
                            [this] { Finish(ThievesAndTramps(*_room), CubaRolls::Thief); });
    }
    killersWake ? StartWakeupKillerPhase(target) : StartGetItemsPhase(target);
}

void RoreZaredServer::StartWakeupKillerPhase(const std::string& target) {
    _room->IsWakeupKillerTime = true;
    BroadcastToPlayers({}, KillerTime);
    for (const std::string& killer : GetRollsUserId(*_room, CubaRolls::Killer)) {
        SendDataToOnePlayer(Event(*_room, Actions::WakeupKiller, target, killer), killer);
    }
    Timers().StartTimer(StepTimer, KillerTime, [this] { CloseKillerWindow(); });
}

void RoreZaredServer::CloseKillerWindow() {
    _room->IsWakeupKillerTime = false;
    if (const UserIds winners = AgentKillers(*_room); !winners.empty()) return Finish(winners, CubaRolls::Killer);
    _room->killerInfos.clear();
    BroadcastToAll(Event(*_room, Actions::ContinueGame));
    StartGetItemsPhase(_room->TargetOfGodfather);
}

void RoreZaredServer::StartGetItemsPhase(const std::string& target) {
    Timers().StartTimer(StepTimer, SearchTime, [this, target] { SearchAccused(target); });
}

void RoreZaredServer::SearchAccused(const std::string& target) {
    switch (SearchPockets(*_room, target)) {
        case Search::LoyalLost: return Finish(ThievesAndTramps(*_room), CubaRolls::Thief);
        case Search::AgentWins: return Finish({target}, FindPlayer(*_room, target)->Roll);
        case Search::ThiefCaught: return AnnounceCaughtThief(*FindPlayer(*_room, target), SearchTime);
        case Search::LoyalForgiven:
        case Search::Out: BroadcastToPlayers(); break;
        case Search::Nothing: break;
    }
    ContinueQuestioning();
}

void RoreZaredServer::AnnounceCaughtThief(const RoreZaredPlayer& thief, Duration after) {
    RoreZaredAction caught = Event(*_room, Actions::KillThef, thief.UserId, std::to_string(thief.DiamondCount));
    caught.Smoke = std::string(RollName(CubaRolls::Thief));
    BroadcastToAll(caught);
    BroadcastToPlayers();
    if (after == Duration()) return CheckDiamonds();
    Timers().StartTimer(StepTimer, after, [this] { CheckDiamonds(); });
}

void RoreZaredServer::CheckDiamonds() {
    if (GodfatherHasAllDiamonds(*_room)) return Finish(LoyalsAndGodfather(*_room), CubaRolls::Godfather);
    ContinueQuestioning();
}

void RoreZaredServer::ContinueQuestioning() {
    BroadcastToAll(Event(*_room, Actions::ContinueGame));
}

void RoreZaredServer::Finish(const UserIds& winners, CubaRolls side) {
    const UserIds all = WithDrivers(*_room, winners);
    BroadcastToAll(Event(*_room, Actions::EndGame, WinnersText(all), std::string(RollName(side))));
    UserIds credited, losers;
    for (const std::string& winner : all) {
        if (!IsRobotId(winner)) AddIfMissing(credited, winner);
    }
    for (const RoreZaredPlayer& player : _room->Players) {
        if (!IsRobotId(player.UserId) && !IsListed(credited, player.UserId)) losers.push_back(player.UserId);
    }
    EndGame(credited, losers);
}

void RoreZaredServer::BroadcastToPlayers(const Announcement& event, Duration wait) {
    UserIds players;
    for (const RoreZaredPlayer& player : _room->Players) {
        if (!player.ExitedInGame) players.push_back(player.UserId);
    }
    SendToEachPlayer(
        players, [&](const std::string& player) { return Net_RoreZaredGame{PlayerView(*_room, player, event, wait)}; });
    SendToSpectators([&] { return Net_RoreZaredGame{rorezared::SpectatorView(*_room, event, wait)}; });
}

void RoreZaredServer::BroadcastToAll(const RoreZaredAction& event) {
    UserIds receivers = Host().Spectators();
    for (const RoreZaredPlayer& player : _room->Players) {
        if (!player.ExitedInGame && !IsRobotId(player.UserId)) receivers.push_back(player.UserId);
    }
    Host().Send(Net_RoreZaredGame{event}, receivers, /*keep=*/false);
}

void RoreZaredServer::SendDataToOnePlayer(const RoreZaredAction& event, const std::string& userId) {
    const RoreZaredPlayer* player = FindPlayer(*_room, userId);
    if (!player || player->ExitedInGame || IsRobotId(userId)) return;
    Host().Send(Net_RoreZaredGame{event}, {userId}, /*keep=*/false);
}

}  // namespace pelmix::rorezared
