#include "shooter/loadout/quorlen.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix::shooter {

zv_Quorlen::zv_Quorlen(IQuorlenLobby& lobby, const zv_GameData& data, zv_QuorlenSettings settings, Clock& clock,
                       Executor& mainThread, Random chance)
    : _lobby(lobby),
      _data(data),
      _settings(std::move(settings)),
      _chance(chance),
      _clock(clock, mainThread),
      _scope(clock, mainThread) {}

void zv_Quorlen::SetActive(bool active) {
    _active = active;
    if (active) {
        _window = _findingMatch ? 1 : 0;
    }
    Changed();
}

void zv_Quorlen::SetStateText(std::string_view text) {
    _stateText.clear();
    std::ranges::transform(text, std::back_inserter(_stateText),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Changed();
}

void zv_Quorlen::ShowMatchmaking() {
    _window = 1;
    _matchmakingTime = 0;
    _cancelShown = true;
    const auto increaseTime = [this] {
        ++_matchmakingTime;
        Changed();
    };
    increaseTime();
    _clock.Repeat(1s, increaseTime);
    Changed();
}

void zv_Quorlen::OnMatchFound() {
    _cancelShown = false;
    _clock.Stop();
    Changed();
}

void zv_Quorlen::Reset(std::string warning) {
    if (!warning.empty()) Log::Warning("{}", warning);
    _lastWarning = std::move(warning);
    _findingMatch = false;
    _clock.Stop();
    _window = 0;
    Changed();
}

void zv_Quorlen::FindMatchForGameMode(GameMode mode) {
    if (std::exchange(_findingMatch, true)) return;
    _lastWarning.clear();
    ShowMatchmaking();
    _scope.Spawn(FindRoutine(mode));
}

Task<> zv_Quorlen::FindRoutine(GameMode mode) {
    SetStateText("Searching Game");
    co_await Delay(SearchTime);
    if (co_await _lobby.JoinOpenRoom(mode)) {
        SetStateText("Joining a Game");
        OnMatchFound();
        co_return;
    }
    SetStateText("Creating Game");
    co_await Delay(StepTime);
    CreateRoomForGameMode(mode, nullptr);
}

void zv_Quorlen::PlayRandomMode() {
    if (std::exchange(_findingMatch, true)) return;
    _lastWarning.clear();
    ShowMatchmaking();
    _scope.Spawn(RandomRoutine());
}

Task<> zv_Quorlen::RandomRoutine() {
    SetStateText("Searching Game");
    co_await Delay(SearchTime);
    SetStateText("Creating Game");
    auto picked = PickRandomMatch(_data, _chance);
    if (auto* warning = std::get_if<std::string>(&picked)) co_return Reset(*warning);
    const auto [map, mode] = std::get<0>(picked);
    CreateRoomForGameMode(mode, map);
}

void zv_Quorlen::CreateRoomForGameMode(GameMode mode, const MapInfo* map) {
    SetStateText("Joining to the game");
    auto built = BuildMatchmakingRoom(
        _data, {.Mode = mode, .Map = map, .Nick = _lobby.NickName(), .PrivateRoom = PrivateRooms}, _chance);
    if (auto* warning = std::get_if<std::string>(&built)) return Reset(*warning);
    _lastCreated = std::get<ZORVRoomInfo>(built);
    OnMatchFound();
    _lobby.CreateRoom(*_lastCreated);
}

void zv_Quorlen::OnJoinedRoom() {
    if (!std::exchange(_findingMatch, false)) return;
    OnMatchFound();
    if (_settings.onCreatedRoomBehave == zv_QuorlenSettings::CreatedRoomBehave::WaitForAnotherPlayer) {
        _waitingForAnotherPlayer = true;
        SetStateText("Waiting for More players");
        return;
    }
    _window = 0;
    SetActive(false);
}

void zv_Quorlen::OnPlayerEntered() {
    if (_waitingForAnotherPlayer) SetActive(false);
}

void zv_Quorlen::CancelMatchmaking() {
    _scope.Cancel();
    Reset({});
    SetActive(false);
}

}  // namespace pelmix::shooter
