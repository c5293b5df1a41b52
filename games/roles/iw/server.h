// Hosts a game of IW in a room: deals the roles, runs the days of speeches with their shots, challenges and private
// rooms, the nights with the Raienhart's guess and the vote, the inquiries and the final question, sends every viewer
// his own view, and ends the game.
#pragma once

#include <functional>
#include <optional>

#include "games/kit/server/game_base.h"
#include "games/kit/server/hidden_hands.h"
#include "games/roles/iw/views.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::iw {

GameServerEntry ServerEntry();

class IWServer final : public GameBase, public HiddenHands {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    AnyRecord GetCurrentGameData() override;

    // The whole truth, for tests, which may also change it as no rule would.
    const IW_Game& State() const { return *_game; }
    IW_Game& Truth() { return *_game; }
    const Waits& Waiting() const { return _waits; }

    // What each viewer may not see is dealt otherwise by the views' `DealOtherwise`; a player is not redealt before his
    // move, which may rightly show him a role.
    bool SwapHandsHiddenFrom(Random&, const std::string&) override { return false; }
    bool SwapHandsHiddenFromSpectators(Random& chance) override;
    std::string ShownOfHiddenTo(const std::string& viewer) const override;

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    // Every timed step is one phase: starting one ends the one that ran.
    void NewPhase();
    void Wait(Duration delay, std::function<void()> then);

    // Runs the end check and ends a decided game there; otherwise sends the views. False when the game is over:
    // return at once.
    bool Broadcast(const UserIds& targets = {});
    // Each target, or every player, gets his view, and every spectator the spectator view.
    void SendViews(const UserIds& targets);
    // Each target alone gets his view; spectators get nothing. The sender of a refused move alone is sent his view.
    void SendToSpecificPlayers(const UserIds& targets);
    void Resend(const std::string& sender);
    // Sends the final state to all and ends the game. Return right after it.
    void Finish();

    void StartSpeech(Duration time);
    void NobatChanger();
    void StartFirstNight();
    void ShowMarks(size_t next);
    void StartNightPhase();
    void StartVote();
    void StartEstelamPhase();
    void StartKIASPhase();
    void StartShootTimer();
    void StartEmergencyState();
    void WaitForDoctor(int second);
    void StartSetGuestTimer();
    void StartInPrivateRoom();
    void CloseRoom();

    void TakeFromClient(const IW_Move& move, const std::string& senderID);
    void PrivateRoomAction(const IW_Move& move);
    void Shoot(const IW_Move& move);
    void ExchengeWeaponStart(const IW_Move& move);
    void ReportExchange();
    void SetKIASAnserws(const IW_Move& move);

    UserIds RoomMembers() const;

    std::optional<IW_Game> _game;
    Waits _waits;
};

}  // namespace pelmix::iw
