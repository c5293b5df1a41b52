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

AdditionalAction CodeOf(const Net_MafiaMove& move) {
    return move.MiniMafiaAction ? move.MiniMafiaAction->AdditionalAction : AdditionalAction::None;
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
        if (message->MafiaGameData) {
            Score(*message->MafiaGameData);
            _view = *message->MafiaGameData;
        }
        _client.Receive(*message);
        std::vector<AnyRecord> moves;
        bool continues = false;
        while (std::optional<Net_MafiaMove> move = _client.NextMove()) {
            continues = continues || CodeOf(*move) == AdditionalAction::ContinueGame_GodAbility;
            if (!IsUnheard(*move)) moves.emplace_back(std::move(*move));
        }
        // The narrator who stopped the game goes on with it once it has halted: left alone, it waits five minutes,
        // longer than the bench waits for news of a table.
        const MiniMafiaAction* action = message->MiniMafiaAction ? &*message->MiniMafiaAction : nullptr;
        if (action && action->AdditionalAction == AdditionalAction::NewStopGame_GodAbility && action->UserId == Me() &&
            !continues) {
            MiniMafiaAction go(AdditionalAction::ContinueGame_GodAbility, message->RoomID, Me());
            go.SenderRoll = Rolls::God;
            moves.emplace_back(Net_MafiaMove{message->RoomID, std::move(go)});
        }
        return moves;
    }

    // Only the codes that run on arrival are answered at once; a night's code is held until the night is over, and
    // is answered, if at all, by what the night brings. A request for a challenge is shown to all only when the
    // challenge can be taken then, and otherwise dropped in silence, for the day's pace to answer.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        const auto* sent = move.As<Net_MafiaMove>();
        if (!sent || !sent->MiniMafiaAction) return true;
        // While the Mafia talk at dawn the server takes nothing, and the next record comes when they are done.
        if (_view.GameTime == Times::MafiaSpecking) return false;
        const AdditionalAction code = sent->MiniMafiaAction->AdditionalAction;
        return FastAction(code) && code != AdditionalAction::RequestChallenge;
    }

private:
    // What a narrator's phone would not let him send, and the server would drop without a word. The menu offers "next
    // speaker" at all times, but it ends the countdown of whoever holds the floor, whose end moves the game on: while
    // nobody talks nothing answers it, so a narrator taps it only while somebody talks. A power over a seat is tapped
    // on a seat, an extra turn on a living one, and defence is not on the seat menu in a defence or on the first day.
    bool IsUnheard(const Net_MafiaMove& move) const {
        using enum AdditionalAction;
        const auto seat = [&](const std::string& id) -> const MiniMafiaGame* {
            const auto found = std::ranges::find(_view.MiniMafiaGameList, id, &MiniMafiaGame::UserId);
            return found == _view.MiniMafiaGameList.end() || found->IsGod ? nullptr : &*found;
        };
        const MiniMafiaAction* action = move.MiniMafiaAction ? &*move.MiniMafiaAction : nullptr;
        const MiniMafiaGame* target = action && !action->Target.empty() ? seat(action->Target.front()) : nullptr;
        switch (CodeOf(move)) {
            case GodAbility_ChangeNobat:
                return (_view.GameTime != Times::Day && _view.GameTime != Times::ChallengeTime) || !seat(_view.Nobat);
            case KillPlayer_GodAbility:
            case HealPlayer_GodAbility:
            case GodAbility_SilentPlayer: return !target;
            case GodAbility_GrantExtraTurn: return !target || target->IsKilled;
            case GodAbility_MoveToDefence: return !target || _view.GameTime == Times::DefenseTime || _view.IsFirstDay;
            default: return false;
        }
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
    MafiaGameDataForClinet _view;  // The latest.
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
