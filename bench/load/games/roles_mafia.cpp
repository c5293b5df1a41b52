// Mafia's simulated players: ten who play their roles from what their tables are sent, and two narrators who run the
// game as the narrator's table lets them. Both are the game's own simulated client, which taps only what a table
// offers.
#include "bench/load/games/roles.h"
#include "games/mafia/driver/driver.h"
#include "games/mafia/model/scenarios.h"
#include "games/mafia/server/action_sets.h"

namespace pelmix::bench {
namespace {

using namespace mafia;

// The two narrators' seats, then a player for each role of the scenario.
constexpr int NarratorSeats = 2;

// The scenario that a new player finds first in his list.
const BuiltInSenario& Scenario() {
    return GetBuiltInSenarios().front();
}

class MafiaPlayer final : public SimulatedPlayer {
public:
    explicit MafiaPlayer(const PlayerContext& context)
        : SimulatedPlayer(context),
          _narrator(context.Seat < NarratorSeats),
          _client(context.UserId, Random(context.Seed)) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool) override {
        const auto* message = data.As<Net_MafiaGame>();
        if (!message) return {};
        Check(*message);
        if (message->MafiaGameData) Score(*message->MafiaGameData);
        _client.Receive(*message);
        std::vector<AnyRecord> moves;
        while (std::optional<Net_MafiaMove> move = _client.NextMove()) moves.emplace_back(std::move(*move));
        if (IsOwnPause(*message)) moves.emplace_back(Resume(message->MiniMafiaAction->RoomId));
        return moves;
    }

    // What he does is decided by the views: an action that comes alone is another's announcement, after which the
    // speaker's pass, still waiting for the table's pace, must not be lost and leave his talk to run its whole time.
    bool ChangesPlans(const AnyRecord& data) const override {
        const auto* message = data.As<Net_MafiaGame>();
        return !message || message->MafiaGameData.has_value();
    }

    // Only the codes that run on arrival are answered at once; a night's code is held until the night is over, and
    // is answered, if at all, by what the night brings. A request for a challenge is shown to all only when the
    // challenge can be taken then, and otherwise dropped in silence, for the day's pace to answer.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        const auto* sent = move.As<Net_MafiaMove>();
        if (!sent || !sent->MiniMafiaAction) return true;
        const AdditionalAction code = sent->MiniMafiaAction->AdditionalAction;
        return FastAction(code) && code != AdditionalAction::RequestChallenge;
    }

private:
    // The game has come to the pause that he asked for. He goes on at once, as a narrator does once he has had his say:
    // the game would otherwise stand silent until the server resumes it by itself, five minutes later.
    bool IsOwnPause(const Net_MafiaGame& message) const {
        const MiniMafiaAction* action = message.MiniMafiaAction ? &*message.MiniMafiaAction : nullptr;
        return _narrator && action && action->AdditionalAction == AdditionalAction::NewStopGame_GodAbility &&
               action->UserId == Me();
    }

    Net_MafiaMove Resume(const std::string& roomId) const {
        MiniMafiaAction action(AdditionalAction::ContinueGame_GodAbility, roomId, Me());
        action.SenderRoll = Rolls::God;
        return {roomId, std::move(action)};
    }

    // A narrator may know everything; a player only his own role, and his team's where the team knows itself.
    void Check(const Net_MafiaGame& message) {
        if (_narrator) return;
        const auto fault = [&](std::string_view what) {
            Fault(fmt::format("{}: {} was shown {}", message.RoomID, Me(), what));
        };
        if (message.MiniMafiaAction) {
            if (const std::string leak = LeakInAction(Me(), *message.MiniMafiaAction); !leak.empty()) fault(leak);
            return;
        }
        if (!message.MafiaGameData) return;
        const MafiaGameDataForClinet& view = *message.MafiaGameData;
        // A finished game shows everybody every role.
        if (view.IsSpectator || view.IsGod) return;
        const Group own = GetRollGroup(view.MyRoll);
        const bool isMafia = own == Group::Mafia;
        if (!isMafia && (!view.UOMUId.empty() || view.ActiveNatoii)) fault("who leads the Mafia");
        for (const MiniMafiaGame& seat : view.MiniMafiaGameList) {
            if (seat.IsMainPlayer || seat.IsGod) continue;
            const bool knowsTeam = isMafia || own == Group::Gorgine;
            if (seat.MyRoll != Rolls::None && !(knowsTeam && GetRollGroup(seat.MyRoll) == own))
                fault("another player's role");
            if (seat.RiflemanFakeShotCount != 0 || seat.RiflemanRealShotCount != 0) fault("who the rifleman is");
        }
    }

    void Score(const MafiaGameDataForClinet& view) {
        if (view.IsSpectator || _narrator) return;
        const Group own = GetRollGroup(view.MyRoll);
        _won = _won || (own == Group::Mafia && view.IsMafiaWin) || (own == Group::Citizen && view.IsCitizenWin);
    }

    const bool _narrator;
    SimulatedClient _client;
};

}  // namespace

BenchGame MafiaBenchGame() {
    return {.Key = MafiaTypeKey,
            .People = NarratorSeats + static_cast<int>(Scenario().RollList.size()),
            .Weight = 2,
            // The moderator starts a Mafia room even when it is full.
            .StartedByHand = true,
            // The creation panel's scenario, with its switches as it opens.
            .Settings =
                [](Net_primaryRoom& room) {
                    room.MafiaSenario = {.Name = Scenario().Name, .Rolls = Scenario().RollList};
                    room.boolian = Scenario().Kind == Senario::Godfather;
                    room.BoolianList.assign(ColorInquirySwitch + 1, false);
                },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<MafiaPlayer>(context); }};
}

}  // namespace pelmix::bench
