// Coup's simulated players: each answers what his copy of the game asks of him, as its menu offers it.
#include <algorithm>

#include "bench/load/games/roles.h"
#include "games/bluffing/coup/records.h"
#include "games/bluffing/coup/rules.h"
#include "platform/text/strings.h"

namespace pelmix::bench {
namespace {

using namespace coup;

// The server takes one request a player every half second; this keeps clear of it with a network in between.
constexpr Duration RequestSpacing = 700ms;
constexpr int StartingCards = 2;
constexpr int People = 3;
constexpr int Robots = 1;

class CoupPlayer final : public SimulatedPlayer {
public:
    explicit CoupPlayer(const PlayerContext& context) : SimulatedPlayer(context) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool) override {
        const CoupGame* game = data.As<CoupGame>();
        if (!game) return {};
        Check(*game);
        // A question that comes again after another is asked anew, as the next turn's is.
        if (Question(*game) != _answered) _answered.clear();
        if (_view) CountRobotMoves(*_view, *game);
        _view = *game;
        return {};
    }

    std::vector<AnyRecord> OnTick(Duration now) override {
        if (!_view || !_spacing.Allows(now)) return {};
        const std::string question = Question(*_view);
        if (question == _answered || !_thought.IsDone(question, now, _random)) return {};
        std::optional<CoupClientSendedData> answer = Decide(Playable(*_view));
        if (!answer) return {};
        _answered = question;
        _spacing.Sent(now);
        answer->Name = Me();
        answer->RoomID = _view->RoomID;
        return {Net_CoupGameData{.clientData = std::move(*answer)}};
    }

    bool Won() const override { return _view && _view->EndGame && _view->WinnerPlayer == Me(); }

    // The card that he shows the inspector goes to the inspector alone, and the others hear of it only once he has
    // looked; the card that a challenger loses to a claim of assault, once proven, is followed by the target's, whom
    // alone the server asks next.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        const auto* sent = move.As<Net_CoupGameData>();
        if (!sent || !_view) return true;
        const CoupGame& game = *_view;
        switch (sent->clientData.Request) {
            case RequestType::SelectSendedToBazrasCard: return false;
            case RequestType::DestroyCard:
                return !(game.UsedRole1 == "Assault" && game.UsedRole2.empty() && game.Challenge &&
                         game.ChallengeStarter == Me() && game.ChallengeWinner != Me() && game.TargetPlayer != Me());
            default: return true;
        }
    }

private:
    // What his copy shows that is not his to see.
    void Check(const CoupGame& game) {
        const auto fault = [&](std::string_view what) {
            Fault(fmt::format("{}: {} was shown {}", game.RoomID.Str(), Me(), what));
        };
        for (const coup::CoupPlayer& player : game.Players) {
            if (player.Name != Me() && !player.Cards.empty()) fault("another player's hand");
        }
        if (game.Cards != FullDeck()) fault("the deck");
        if (!game.ServerSendedCards.empty() && game.ActivePlayer != Me()) fault("another's drawn cards");
        if (!game.BazrasSendedCard.empty() && game.ActivePlayer != Me() && game.TargetPlayer != Me())
            fault("a card shown to the inspector");
    }

    // One question of the game to him: he answers each once, though it may come in several copies.
    static std::string Question(const CoupGame& game) {
        return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", static_cast<int>(game.State), game.Nobat.Str(),
                           game.UsedRole1.Str(), game.UsedRole2.Str(), game.ActivePlayer.Str(), game.TargetPlayer.Str(),
                           Join(game.AnarshistUsedPlayers, ","), game.ChallengeWinner.Str(), game.ActionState,
                           game.WinnerOfChallenge.size());
    }

    // His copy, with as many unknown cards in each other hand as it can still hold, so that the rules can judge
    // whom he may name.
    // What the robot did between two records, as all are shown it: its turn's claim, its challenge, its confirmation,
    // and the card that it gave up.
    void CountRobotMoves(const CoupGame& before, const CoupGame& now) {
        const bool claims =
            now.ActionState == 1 && IsRobotId(now.ActivePlayer.Str()) &&
            (before.ActionState != 1 || before.ActivePlayer != now.ActivePlayer || before.UsedRole1 != now.UsedRole1);
        const bool challenges = now.Challenge && IsRobotId(now.ChallengeStarter.Str()) &&
                                !(before.Challenge && before.ChallengeStarter == now.ChallengeStarter);
        for (int move = claims + challenges; move > 0; --move) CountRobotMove();
        for (const coup::CoupPlayer& robot : now.Players) {
            const coup::CoupPlayer* was = FindPlayer(before, robot.Name);
            if (!was || !IsRobotId(robot.Name.Str())) continue;
            if (robot.Confirm && !was->Confirm) CountRobotMove();
            if (robot.DestryedCards.size() > was->DestryedCards.size()) CountRobotMove();
        }
    }

    static CoupGame Playable(CoupGame game) {
        for (coup::CoupPlayer& player : game.Players) {
            if (!player.Cards.empty()) continue;
            const int left = StartingCards - static_cast<int>(player.DestryedCards.size());
            if (player.Alive) player.Cards.assign(std::max(0, left), "?");
        }
        return game;
    }

    std::optional<CoupClientSendedData> Decide(const CoupGame& game) {
        const coup::CoupPlayer* me = FindPlayer(game, Me());
        if (!me || !me->Alive || me->Cards.empty() || game.EndGame) return {};
        const int cards = static_cast<int>(me->Cards.size());
        switch (game.State) {
            case GameState::Normal:
                if (game.Nobat == Me()) return TurnAction(game, *me);
                return {};
            case GameState::WaitForConfirm: return Answer(game, *me);
            // Only the one who owes a card is sent this state.
            case GameState::WaitForSelectDestroyedCard:
                return CoupClientSendedData{.Request = RequestType::DestroyCard, .CardID = _random.Next(cards)};
            case GameState::WaitForSelectCards: {
                if (game.ActivePlayer != Me()) return {};
                Cards pool = me->Cards;
                pool.insert(pool.end(), game.ServerSendedCards.begin(), game.ServerSendedCards.end());
                _random.Shuffle(pool);
                pool.resize(me->Cards.size());
                return CoupClientSendedData{.Request = RequestType::SelectChangedCard, .SelectedCard = pool};
            }
            case GameState::WaitForSelectCardToSendBazras:
                if (game.TargetPlayer != Me()) return {};
                return CoupClientSendedData{.Request = RequestType::SelectSendedToBazrasCard,
                                            .CardID = _random.Next(cards)};
            case GameState::WaitForBazras:
                if (game.ActivePlayer != Me()) return {};
                return CoupClientSendedData{.Request = RequestType::BazrasReply, .TargetPlayer = "Ok"};
            default: return {};
        }
    }

    std::vector<std::string> Targets(const CoupGame& game, RequestType request) const {
        std::vector<std::string> targets;
        for (const coup::CoupPlayer& player : game.Players) {
            if (IsValidTarget(game, Me(), player.Name, request)) targets.push_back(player.Name);
        }
        return targets;
    }

    // One of the turn page's buttons that he can afford, with a target where it needs one.
    std::optional<CoupClientSendedData> TurnAction(const CoupGame& game, const coup::CoupPlayer& me) {
        using enum RequestType;
        std::vector<RequestType> offered = {Encome, ForeignAid, Tax, Ransom, Assault, ChangeCard};
        if (game.Bazras) offered.push_back(Bazras);
        if (game.Anarshist) offered.push_back(Anarshist);
        if (game.Plus) offered.insert(offered.end(), {ChangeMyFaction, ChangeOtherFactions});
        // A rich player ends somebody's game: it keeps games short.
        if (me.Coin >= coup::TurnAction(Coup)->Coins) offered.assign(3, Coup);
        std::erase_if(offered, [&](RequestType request) {
            const TurnActionRule& rule = *coup::TurnAction(request);
            return me.Coin < rule.Coins || (rule.Target && Targets(game, request).empty());
        });
        if (offered.empty()) return CoupClientSendedData{.Request = Encome};
        const RequestType request = _random.Pick(offered);
        CoupClientSendedData move{.Request = request};
        if (coup::TurnAction(request)->Target) move.TargetPlayer = _random.Pick(Targets(game, request));
        return move;
    }

    // The answer page that the menu opens for him, if any.
    std::optional<CoupClientSendedData> Answer(const CoupGame& game, const coup::CoupPlayer& me) {
        using enum RequestType;
        // Nobody answers a coup or his own claim, and nobody while the window is closed.
        if (game.UsedRole1 == "Coup" || game.ActivePlayer.empty() || game.ActivePlayer == Me() || game.ActionState == 3)
            return {};
        const std::string claim = ClaimInForce(game);
        // The claimer has shown his card: the challenger, if he still holds one, is asked for it next, and these
        // claims go ahead at once; the others wait for the confirmations again.
        const coup::CoupPlayer* challenger = FindPlayer(game, game.ChallengeStarter);
        const bool goesAhead = claim == "Assault" || claim == "Ransom" || claim == "Tax" || claim == "ChangeCard";
        if (game.Challenge && !game.ChallengeWinner.empty() &&
            ((challenger && !challenger->Cards.empty()) || goesAhead))
            return {};
        if (claim == "Anarshist") return AnswerBomb(game);
        if (me.Confirm) return {};
        const coup::CoupPlayer* claimer = FindPlayer(game, game.ActivePlayer);
        const bool sameSide = game.Plus && claimer && claimer->Faction == me.Faction &&
                              std::ranges::any_of(game.Players, [&](const coup::CoupPlayer& p) {
                                  return p.Alive && p.Faction != me.Faction;
                              });
        std::vector<RequestType> offered = {Confirm, Confirm};
        if (!sameSide) {
            const bool targeted = game.TargetPlayer == Me();
            if (claim == "ForeignAid") {
                offered.push_back(HaveD);
            } else {
                offered.push_back(Challenge);
            }
            if (claim == "Assault" && targeted) offered.push_back(HaveB);
            if (claim == "Ransom" && targeted) offered.insert(offered.end(), {HaveF, HaveS});
        }
        return CoupClientSendedData{.Request = _random.Pick(offered)};
    }

    // The bomb's page opens for its holder alone.
    std::optional<CoupClientSendedData> AnswerBomb(const CoupGame& game) {
        using enum RequestType;
        if (game.AnarshistUsedPlayers.empty() || game.AnarshistUsedPlayers.back() != Me()) return {};
        std::vector<std::string> targets = Targets(game, TransferBomb);
        std::erase_if(targets, [&](const std::string& id) {
            return std::ranges::find(game.AnarshistUsedPlayers, id) != game.AnarshistUsedPlayers.end();
        });
        std::vector<RequestType> offered = {NeutralizeBomb, Confirm};
        if (!targets.empty()) offered.push_back(TransferBomb);
        const RequestType request = _random.Pick(offered);
        return CoupClientSendedData{.Request = request,
                                    .TargetPlayer = request == TransferBomb ? _random.Pick(targets) : ""};
    }

    Spacing _spacing{RequestSpacing};
    // Longer than the pace of a room's moves in an open run, so that an answer seldom waits behind another that
    // changes what it answers.
    Thought _thought{1s, 2500ms};
    std::optional<CoupGame> _view;
    std::string _answered;
};

}  // namespace

BenchGame CoupBenchGame() {
    return {.Key = GameKey,
            .People = People,
            .Robots = Robots,
            .Weight = 4,
            // The room is not full, so its maker starts it.
            .StartedByHand = true,
            // The creation form's three switches, all on, so that every role plays.
            .Settings = [](Net_primaryRoom& room) { room.BoolianList = {true, true, true}; },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<CoupPlayer>(context); },
            .TickPeriod = RoleTick};
}

}  // namespace pelmix::bench
