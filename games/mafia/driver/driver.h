// Mafia as the random-play harness plays it: each person is a simulated client that plays his role.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "games/mafia/driver/simulated_client.h"
#include "games/mafia/model/game_record.h"
#include "games/mafia/server/mafia_server.h"
#include "platform/json/json.h"
#include "testing/games/random_play.h"

namespace pelmix::mafia {

using Code = AdditionalAction;

// A room of these roles in a scenario of this kind, with its switches drawn by chance.
Net_primaryRoom RoomFor(std::vector<Rolls> roles, Senario kind, Random& chance);

std::shared_ptr<const MafiaGame> StateOf(const DrivenGame& game);
// What the harness's look at the others' roles dealt otherwise cannot show: whether the Mafia's leaders live, which no
// deal of the same living and dead changes. The server marks the roles, their counters and the lodge for that look.
std::string LeakInView(const Roll* viewer, const MafiaGameDataForClinet& view);
std::string LeakInAction(const std::string& viewer, const MiniMafiaAction& action);

class MafiaDriver : public GameDriver {
public:
    // Mafia's own tests count its results, scenario by scenario.
    std::optional<Decided> Results() const override { return std::nullopt; }
    // Notes in `phasesSeen` each phase that a view showed.
    MafiaDriver(Net_primaryRoom room, std::set<Times>& phasesSeen) : _room(std::move(room)), _phasesSeen(phasesSeen) {}

    GameServerEntry Entry() const override { return ServerEntry(); }

    TableSetup Setup(Random& chance) override {
        std::vector seats{chance.Chance(0.5) ? Occupant::Person : Occupant::Nobody, Occupant::Nobody};
        seats.resize(seats.size() + _room.MafiaSenario.Rolls.size(), Occupant::Person);
        return {.Room = _room, .Seats = seats, .TimeLimit = 24h};
    }

    AnyRecord LegalMove(const DrivenGame& game, const std::string& player) override {
        std::optional<Net_MafiaMove> move = ClientOf(game, player).NextMove();
        return move ? AnyRecord(std::move(*move)) : AnyRecord();
    }

    // A moderator's power, a code of the server's, or the ability of a role that he neither has nor could have taken.
    AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override {
        static constexpr Code Forgeries[] = {Code::KillPlayer_GodAbility, Code::GodAbility_ForceStartNight,
                                             Code::DisableVote,           Code::CallByGodAbilityToMafia,
                                             Code::ShowMassage,           Code::Saulgoodman,
                                             Code::MayorKilledPlayer};
        const auto state = StateOf(game);
        const Roll* seat = state->GetRoll(member);
        const bool mayBorrow =
            seat && seat->IsOneOf({Rolls::Dozd, Rolls::Hezarchehreh, Rolls::AdvancedDoctor, Rolls::AdvancedSniper});
        const Code ability = GetRollActions(static_cast<Rolls>(game.Chance.Next(RollCount)));
        const bool isAlien = ability != Code::None && ability != Code::MafiaShot && !mayBorrow &&
                             (!seat || ability != GetRollActions(seat->Name));
        if (!isAlien && seat && seat->IsModerator()) return {};

        MiniMafiaAction action(isAlien ? ability : game.Chance.Pick(Forgeries), state->RoomId, member);
        action.Target = {game.Chance.Pick(state->RollList).UserID};
        action.OwnerActionUserId = game.Chance.Pick(state->RollList).UserID;
        return Net_MafiaMove{state->RoomId, action};
    }

    std::string Fingerprint(const DrivenGame& game) override { return WriteJson(*StateOf(game), Dialect::Plain); }

    std::string FindLeak(const DrivenGame& game, const std::string& viewer, const AnyRecord& data) override {
        const Net_MafiaGame& message = *data.As<Net_MafiaGame>();
        ClientOf(game, viewer).Receive(message);
        if (viewer == ModeratorId) return {};
        if (message.MiniMafiaAction) return LeakInAction(viewer, *message.MiniMafiaAction);

        const MafiaGameDataForClinet& view = *message.MafiaGameData;
        _phasesSeen.insert(view.GameTime);
        const auto state = StateOf(game);
        // A player who returns gets a copy of the view that was made for him before, with its time left brought up to
        // date; his role may have changed hands since, and it tells him nothing new.
        const Roll* seat = view.IsSpectator ? nullptr : state->GetRoll(viewer);
        std::string made = AsMadeFor(view);
        const bool isCopy = std::exchange(_lastChecked[viewer], made) == made;
        const bool isRepeated = !_checked.insert(data.Share<Net_MafiaGame>()).second || isCopy;
        return state->IsFinishedGame || isRepeated ? "" : LeakInView(seat, view);
    }

private:
    // Without what is brought up to date when it is sent again.
    static std::string AsMadeFor(MafiaGameDataForClinet view) {
        view.TimerFilling = 0;
        for (MiniMafiaGame& seat : view.MiniMafiaGameList) seat.Disconnect = false;
        return WriteJson(view, Dialect::Plain);
    }

    // The harness names each person after his seat.
    static constexpr const char* ModeratorId = "player0";

    SimulatedClient& ClientOf(const DrivenGame& game, const std::string& userId) {
        if (!_clients.contains(userId)) _clients.try_emplace(userId, userId, game.Chance.Fork());
        return _clients.at(userId);
    }

protected:
    Net_primaryRoom _room;

private:
    std::set<Times>& _phasesSeen;
    std::map<std::string, SimulatedClient> _clients;
    std::set<std::shared_ptr<const Net_MafiaGame>> _checked;
    // By viewer, the last view checked, as it was made.
    std::map<std::string, std::string> _lastChecked;
};

// The harness's driver, one for each seed: a built-in scenario drawn by chance, and the set that it notes phases in.
class Driver final : public MafiaDriver {
public:
    Driver() : MafiaDriver({}, _phases) {}
    TableSetup Setup(Random& chance) override;

private:
    std::set<Times> _phases;
};

}  // namespace pelmix::mafia
