// A Mafia client that taps at random. It knows only what it is sent, and sends only what the real table offers.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "games/mafia/model/game.h"
#include "games/mafia/model/records.h"
#include "platform/async/random.h"

namespace pelmix::mafia {

class SimulatedClient {
public:
    SimulatedClient(std::string userId, Random chance) : _userId(std::move(userId)), _chance(chance) {}

    void Receive(const Net_MafiaGame& message);
    std::optional<Net_MafiaMove> NextMove();

private:
    using Code = AdditionalAction;
    using SeatTest = std::function<bool(const MiniMafiaGame&)>;

    void OnView();
    void OnAction(const MiniMafiaAction& action);
    void OnCallByName(const MiniMafiaAction& action);
    void PlayDay();
    void PlayOwnTurn();
    void PlayMafiaTeam();
    void UseAbility(Rolls role, int count);
    void Moderate();

    void Tap(Code code, UserIds target = {}, int number = 0);
    void Maybe(double probability, Code code, UserIds target = {}, int number = 0);
    // Up to `count` of the seats that pass the test; by default, of the other living players.
    UserIds Pick(int count = 1, const SeatTest& test = {});
    UserIds PickAndGuess();
    const MiniMafiaGame& OwnSeat() const;

    std::string _userId;
    Random _chance;
    MafiaGameDataForClinet _view;
    std::string _ownerActionUserId;
    std::deque<MiniMafiaAction> _taps;
};

}  // namespace pelmix::mafia
