// Mafia in the harness that plays every game at random: the built-in scenarios, and mixes that deal every role.
#include "testing/games/random_play.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "games/mafia/model/game_record.h"
#include "games/mafia/server/mafia_server.h"
#include "games/mafia/tests/simulated_client.h"
#include "platform/json/json.h"
#include "server/rooms/active_room_session.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

std::shared_ptr<const MafiaGame> StateOf(const DrivenGame& game) {
    return game.Session.GameServer()->GetCurrentGameData().Share<MafiaGame>();
}

std::string LeakInView(const MafiaGame& game, const Roll* viewer, const MafiaGameDataForClinet& view) {
    if (!std::ranges::is_sorted(view.AllRollsInRoom)) return "the roles in seat order";
    const bool isMafia = viewer && viewer->IsMafia();
    if (!isMafia && (!view.UOMUId.empty() || view.ActiveNatoii)) return "who leads the Mafia";
    if (!view.FreemasonryList.empty() && !(viewer && IsExist(game.FreemasonryList, viewer->UserID))) return "the lodge";
    for (const MiniMafiaGame& entry : view.MiniMafiaGameList) {
        const Roll& player = *game.GetRoll(entry.UserId);
        if (&player == viewer || player.IsModerator()) continue;
        const bool isTeammate = viewer && viewer->group == player.group && (isMafia || player.group == Group::Gorgine);
        if (entry.MyRoll != Rolls::None && !isTeammate) return "the role of " + player.UserID;
        if (entry.RiflemanFakeShotCount != 0 || entry.RiflemanRealShotCount != 0) return "who the rifleman is";
    }
    return {};
}

std::string LeakInAction(const std::string& viewer, const MiniMafiaAction& action) {
    static const std::set aboutHiddenRole{Code::PlayerQueryIsMafia,  Code::PlayerQueryisNotMafia,
                                          Code::GameQuery,           Code::WakeupMaylor,
                                          Code::MayorCancel,         Code::WakeUpGeneral,
                                          Code::WakeUpGuard,         Code::WakeupGerogangir,
                                          Code::ITargetHostageTaker, Code::DozdTarget,
                                          Code::MafiaShot,           Code::PowerfullDoctorSave};
    const Code code = action.AdditionalAction;
    const bool showsRole = action.SenderRoll != Rolls::None && code != Code::Supporter_RoleSwapNotify;
    const bool namesHolder = aboutHiddenRole.contains(code) && !action.UserId.empty() && action.UserId != viewer;
    const bool leaks = showsRole || namesHolder || action.ForGod || !action.OwnerActionUserId.empty();
    return leaks ? fmt::format("action {}", static_cast<int>(code)) : "";
}

class MafiaDriver final : public GameDriver {
public:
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
        // A player who returns gets the view that was made for him before; his role may have changed hands since.
        const Roll* seat = view.IsSpectator ? nullptr : state->GetRoll(viewer);
        const bool isRepeated = !_checked.insert(data.Share<Net_MafiaGame>()).second;
        return state->IsFinishedGame || isRepeated ? "" : LeakInView(*state, seat, view);
    }

private:
    // The harness names each person after his seat.
    static constexpr const char* ModeratorId = "player0";

    SimulatedClient& ClientOf(const DrivenGame& game, const std::string& userId) {
        if (!_clients.contains(userId)) _clients.try_emplace(userId, userId, game.Chance.Fork());
        return _clients.at(userId);
    }

    Net_primaryRoom _room;
    std::set<Times>& _phasesSeen;
    std::map<std::string, SimulatedClient> _clients;
    std::set<std::shared_ptr<const Net_MafiaGame>> _checked;
};

Net_primaryRoom RoomFor(std::vector<Rolls> roles, Senario kind, Random& chance) {
    Net_primaryRoom room{.MafiaSenario = {.Rolls = std::move(roles)}, .boolian = kind == Senario::Godfather};
    room.BoolianList.resize(ColorInquirySwitch + 1);
    room.BoolianList[NamaiandehSwitch] = kind == Senario::Namaiandeh;
    room.BoolianList[CapoSwitch] = kind == Senario::Capo;
    room.BoolianList[CoverTargetSwitch] = chance.Chance(0.3);
    room.BoolianList[ColorInquirySwitch] = chance.Chance(0.2);
    return room;
}

class MafiaRandomPlay : public testing::Test {
protected:
    void Play(const Net_primaryRoom& room, uint64_t seed) {
        MafiaDriver driver(room, PhasesSeen);
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty())
            << "seed " << seed << ", " << WriteJson(room.MafiaSenario, Dialect::Plain);
        RatedGames += result.HadWinners;
    }

    std::set<Times> PhasesSeen;
    int RatedGames = 0;
};

TEST_F(MafiaRandomPlay, EveryBuiltInScenarioEnds) {
    constexpr int SeedsEach = 6;
    Random chance(1);
    uint64_t seed = 0;
    for (const BuiltInSenario& senario : GetBuiltInSenarios()) {
        for (int game = 0; game < SeedsEach; ++game)
            ASSERT_NO_FATAL_FAILURE(Play(RoomFor(senario.RollList, senario.Kind, chance), ++seed));
    }
    EXPECT_GT(RatedGames, static_cast<int>(seed) / 5);
    EXPECT_THAT(PhasesSeen,
                testing::IsSupersetOf({Times::Vasiat, Times::ShakeHands, Times::VottingForRemovePlayer_Investigator,
                                       Times::Namaiandeh_2_Speak, Times::AdjectiveFiringTime,
                                       Times::WaitingForHerbalistDecision, Times::TargetSpecking}));
}

TEST_F(MafiaRandomPlay, MixesThatDealEveryRoleEnd) {
    constexpr int TimesEachRoleIsDealt = 5;
    constexpr std::size_t SpecialRolesInAGame = 7;
    constexpr std::size_t FewestSeats = 11;
    constexpr Senario Kinds[] = {Senario::None, Senario::None, Senario::Godfather, Senario::Namaiandeh, Senario::Capo};
    Random chance(2);
    uint64_t seed = 0;
    for (int round = 0; round < TimesEachRoleIsDealt; ++round) {
        std::vector<Rolls> deck;
        for (int value = 1; value < RollCount; ++value) deck.push_back(static_cast<Rolls>(value));
        std::erase_if(deck, [](Rolls role) { return role == Rolls::God || role == Rolls::Godfather; });
        chance.Shuffle(deck);
        while (!deck.empty()) {
            std::vector roles{Rolls::Godfather};
            for (std::size_t i = 0; i < SpecialRolesInAGame && !deck.empty(); ++i, deck.pop_back())
                roles.push_back(deck.back());
            const auto lead = [&] {
                return std::ranges::count(roles, Group::Citizen, GetRollGroup) -
                       std::ranges::count(roles, Group::Mafia, GetRollGroup);
            };
            while (roles.size() < FewestSeats || lead() < 2) roles.push_back(Rolls::OrdinaryCitizen);
            ASSERT_NO_FATAL_FAILURE(Play(RoomFor(roles, chance.Pick(Kinds), chance), ++seed));
        }
    }
    EXPECT_THAT(PhasesSeen,
                testing::IsSupersetOf({Times::Architect_DuelVoting, Times::Triple_Voting, Times::Hannibal_OfferResponse,
                                       Times::JigsawKillingTarget, Times::CowboySpecking, Times::MafiaSpecking}));
}

}  // namespace
}  // namespace pelmix::mafia
