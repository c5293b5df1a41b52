// Hosts a game of Pasur in a room: deals, gives turns, judges and applies every play, scores the rounds and plays
// for a robot and for an idle player.
#pragma once

#include "games/cards/pasur/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::pasur {

GameServerEntry ServerEntry();

class PasurServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    AnyRecord GetCurrentGameData() override;

    // The whole truth, for tests.
    const Table& State() const { return _table; }
    Table& State() { return _table; }
    const Cards& Deck() const { return _availableCards; }
    Cards& Deck() { return _availableCards; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    void OpenRound(bool secondOpens);
    void DealOutCards();
    void AddCardsToMiddle();
    void SetClientTurn(ServersClient& client);
    void ClientPlayCard(const std::string& clientId, const std::string& cardName);
    void RoundFinished();
    void StartNextRound();
    void FinishGame();

    ServersClient* Seat(std::string_view id);
    ServersClient& Other(const ServersClient& seat) {
        return &seat == &_table.client1 ? _table.client2 : _table.client1;
    }

    // The one wait of the game; a new one replaces it.
    void After(Duration delay, Action step);

    ServerData PackCommonData(const ServersClient& client) const;
    ServerData CreateSpectatorView() const;
    void BroadcastToAll(ServerAction action, const std::optional<PlayedCardData>& played = std::nullopt,
                        const std::optional<std::pair<ClientRoundData, ClientRoundData>>& round = std::nullopt);
    void SendTo(const ServersClient& client, ServerData view);

    Table _table;
    Cards _availableCards;
    std::vector<std::string> _players;
    std::string _roomId;
    int _playedCardsInRound = 0;
    int _totalRounds = 1;
    int _currentRound = 1;
    bool _nextRoundStartsWithClient2 = false;
};

}  // namespace pelmix::pasur
