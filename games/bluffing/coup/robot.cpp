/*
 * Chooses a robot's next request and spreads robots' answers over time. RobotDecision asks
 * ShouldRobotAct whether the game waits on this robot, then picks by state: a turn action, an
 * answer to a claim, a card to give up or show, an exchange, or a reply about a shown card. The
 * choices weigh card values and coins against chances drawn from the caller's Random. Of its
 * opponents a robot uses coins and the number of cards, never the cards themselves. The game is
 * only read, and nothing is remembered between calls.
 */
#include "games/bluffing/coup/robot.h"

#include <algorithm>

#include "games/bluffing/coup/rules.h"
#include "protocol/game_types.h"

namespace pelmix::coup {
namespace {

constexpr double smartnessFactor = 0.7;
// A base that each bluff scales: an assault without an "A" has a chance of 0.3 × 0.4 = 0.12, a
// ransom without an "F" 0.3 × 0.5 = 0.15.
constexpr double bluffProbability = 0.3;
constexpr double challengeProbability = 0.25;
constexpr double blockProbability = 0.4;

// Cards are told apart by their first letter alone; an empty entry matches nothing.
bool HasCard(const CoupPlayer& robot, char letter) {
    return std::ranges::any_of(robot.Cards, [&](const std::string& c) { return !c.empty() && c[0] == letter; });
}

// The card a robot believes lies behind a claim; it takes an assault for an "A".
char RobotHasRoleCard(std::string_view role) {
    if (role == "Tax") return 'D';
    if (role == "Assault" || role == "ChangeCard") return 'A';
    if (role == "Ransom") return 'F';
    if (role == "Bazras") return 'S';
    // Zero means no card to look for, and ShouldChallenge then leaves its chance unscaled.
    return 0;
}

// The pointers lead into game.Players, so the list must not outlive the game or a change to its
// players.
std::vector<const CoupPlayer*> Opponents(const CoupGame& game, const CoupPlayer& robot) {
    std::vector<const CoupPlayer*> others;
    for (const CoupPlayer& p : game.Players) {
        if (p.Alive && p.Name != robot.Name) others.push_back(&p);
    }
    return others;
}

// Returns null for an empty list. On a tie the earlier player stays, since only a greater measure
// replaces him.
template <class Measure>
const CoupPlayer* Best(const std::vector<const CoupPlayer*>& players, Measure measure) {
    const CoupPlayer* best = nullptr;
    for (const CoupPlayer* p : players) {
        if (!best || measure(*p) > measure(*best)) best = p;
    }
    return best;
}

// Cards weigh more here than in Threat: 4 coins with 2 cards and 7 coins with 1 card both make 10,
// while Threat gives them 8 and 9.
int Strength(const CoupPlayer& p) {
    return p.Coin + 3 * static_cast<int>(p.Cards.size());
}
int Threat(const CoupPlayer& p) {
    return p.Coin + 2 * static_cast<int>(p.Cards.size());
}

// Gives 0 for an empty hand too, where no such card exists, so callers test for that first.
int ChooseLeastValuableCard(const CoupPlayer& robot) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(robot.Cards.size()); ++i) {
        if (GetCardValue(robot, robot.Cards[i]) < GetCardValue(robot, robot.Cards[best])) best = i;
    }
    return best;
}

CoupClientSendedData Request(const CoupGame& game, const CoupPlayer& robot, RequestType request,
                             const Text& target = {}) {
    CoupClientSendedData data;
    data.Name = robot.Name;
    data.RoomID = game.RoomID;
    data.Request = request;
    data.TargetPlayer = target;
    return data;
}

// The options are tried from top to bottom and the first to succeed is taken, so moving one
// changes the odds of all below it. Income at the end is what remains when every draw fails.
CoupClientSendedData DecideAction(const CoupGame& game, const CoupPlayer& robot, Random& random) {
    const auto others = Opponents(game, robot);
    const CoupPlayer* strongest = Best(others, Strength);
    const int coins = robot.Coin;
    // From 10 coins on the coup is not left to chance.
    if (coins >= 10) {
        if (strongest) return Request(game, robot, RequestType::Coup, strongest->Name);
        return Request(game, robot, RequestType::Encome);
    }
    const CoupPlayer* threat = Best(others, Threat);
    // `threat` and `strongest` come from the same list, so one is null only when the other is.
    if (coins >= 7 && threat && random.Chance(0.9)) return Request(game, robot, RequestType::Coup, strongest->Name);
    if (coins >= 3 && threat && random.Chance(HasCard(robot, 'A') ? 0.65 : bluffProbability * 0.4))
        return Request(game, robot, RequestType::Assault, threat->Name);
    if (HasCard(robot, 'D') && random.Chance(0.8)) return Request(game, robot, RequestType::Tax);
    // Also reached by a robot that holds a "D" but failed the draw above; for the rest it is a
    // bluff at 0.3 × 0.6 = 0.18.
    if (coins <= 4 && random.Chance(bluffProbability * 0.6)) return Request(game, robot, RequestType::Tax);
    const CoupPlayer* richest = Best(others, [](const CoupPlayer& p) { return p.Coin; });
    if (richest && richest->Coin >= 2 && random.Chance(HasCard(robot, 'F') ? 0.7 : bluffProbability * 0.5))
        return Request(game, robot, RequestType::Ransom, richest->Name);
    // Below 70 are "S" and unknown letters. With an "A" and one weak card the two draws below give
    // 0.7 × 0.6 = 0.42.
    const int weak = static_cast<int>(
        std::ranges::count_if(robot.Cards, [&](const std::string& c) { return GetCardValue(robot, c) < 70; }));
    if (HasCard(robot, 'A') && weak >= 1 && random.Chance(0.5 + 0.2 * weak) && random.Chance(0.6))
        return Request(game, robot, RequestType::ChangeCard);
    if (coins < 6 && random.Chance(0.6)) return Request(game, robot, RequestType::ForeignAid);
    return Request(game, robot, RequestType::Encome);
}

bool ShouldChallengeBlock(const CoupGame& game, const CoupPlayer& robot, double p, Random& random) {
    if (game.ActivePlayer == robot.Name) return false;
    // Holding a "D" itself leaves fewer for the blocker, so doubt grows by half, from 0.25 to
    // 0.375 at the base chance.
    if (game.UsedRole2 == "HaveD" && HasCard(robot, 'D')) p *= 1.5;
    return random.Chance(std::clamp(p, 0.0, 0.6));
}

bool ShouldChallenge(const CoupGame& game, const CoupPlayer& robot, double p, Random& random) {
    if (game.ActivePlayer.empty() || game.ActivePlayer == robot.Name) return false;
    if (game.UsedRole1 == "ForeignAid" && !game.UsedRole2.empty()) return ShouldChallengeBlock(game, robot, p, random);
    // These actions claim no card, so there is nothing to challenge; foreign aid is doubted only
    // through a block, handled above.
    if (game.UsedRole1 == "Coup" || game.UsedRole1 == "Encome" || game.UsedRole1 == "ForeignAid") return false;
    const bool targeted = game.TargetPlayer == robot.Name;
    if (game.UsedRole1 == "Assault" && targeted) p *= 1.8;
    if (game.UsedRole1 == "Ransom" && targeted) p *= 1.5;
    // The factors multiply: from the base of 0.25, a targeted robot holding an "A" doubts an
    // assault at 0.25 × 1.8 × 1.4 = 0.63.
    if (const char card = RobotHasRoleCard(game.UsedRole1); card && HasCard(robot, card)) p *= 1.4;
    return random.Chance(std::clamp(p, 0.0, 0.7));
}

// Caution lowers the chance step by step: 2 coins and one card give 0.25 × 0.7 × 0.6 = 0.105, and
// a claimer with 7 coins brings it to 0.084. Challenges are drawn before the target's blocks, and
// confirming is the fallback.
CoupClientSendedData DecideResponse(const CoupGame& game, const CoupPlayer& robot, Random& random) {
    double p = challengeProbability;
    if (robot.Coin < 3) p *= 0.7;
    if (robot.Cards.size() == 1) p *= 0.6;
    if (const CoupPlayer* claimer = FindPlayer(game, game.ActivePlayer); claimer && claimer->Coin >= 7) p *= 0.8;
    const bool targeted = game.TargetPlayer == robot.Name;
    if (!game.UsedRole2.empty()) {
        // The target of the action gets a draw of his own first, and the common one only if that
        // fails.
        if ((targeted && random.Chance(1.3 * p)) || ShouldChallengeBlock(game, robot, p, random))
            return Request(game, robot, RequestType::Challenge);
    } else if (game.UsedRole1 == "ForeignAid" && random.Chance(HasCard(robot, 'D') ? 0.75 : bluffProbability * 0.35)) {
        return Request(game, robot, RequestType::HaveD);
    }
    if (ShouldChallenge(game, robot, p, random)) return Request(game, robot, RequestType::Challenge);
    // Only the action's target goes on to the blocks below.
    if (!targeted) return Request(game, robot, RequestType::Confirm);
    if (game.UsedRole1 == "Assault" && random.Chance(HasCard(robot, 'B') ? 0.98 : blockProbability * smartnessFactor))
        return Request(game, robot, RequestType::HaveB);
    // A failed draw falls through to the next: with an "F" and no "A" the chance is 0.95 + 0.05 ×
    // 0.32 = 0.966.
    if (game.UsedRole1 == "Ransom" &&
        ((HasCard(robot, 'F') && random.Chance(0.95)) || (HasCard(robot, 'A') && random.Chance(0.9)) ||
         random.Chance(blockProbability * 0.8)))
        return Request(game, robot, RequestType::HaveF);
    return Request(game, robot, RequestType::Confirm);
}

bool IsCardValuable(const CoupPlayer& robot, std::string_view card) {
    if (card.empty()) return false;
    const int value = GetCardValue(robot, card);
    // An "S", at 60, counts only when the robot has none; an unknown letter, at 50, never does.
    return value > 70 || (value > 50 && !HasCard(robot, card[0]));
}

}  // namespace

// The worth shifts with the robot's own position: a "D" is dearest below 5 coins, and a "B" rises
// from 75 to 90 when one card is left. The limits of 50 and 70 used above rest on these numbers.
int GetCardValue(const CoupPlayer& robot, std::string_view card) {
    if (card.empty()) return 0;
    switch (card[0]) {
        case 'A': return robot.Coin < 3 ? 85 : 95;
        case 'B': return robot.Cards.size() == 1 ? 90 : 75;
        case 'D': return robot.Coin < 5 ? 100 : 90;
        case 'F': return 80;
        case 'S': return 60;
        default: return 50;
    }
}

bool ShouldRobotAct(const CoupGame& game, const CoupPlayer& robot) {
    if (!robot.Alive) return false;
    const std::string& me = robot.Name;
    switch (game.State) {
        case GameState::Normal: return game.Nobat == me;
        // An empty active player marks a coup about to fall, which takes no answer.
        case GameState::WaitForConfirm: return !robot.Confirm && game.ActivePlayer != me && !game.ActivePlayer.empty();
        case GameState::WaitForSelectDestroyedCard:
            // Waits on the action's target, or on the side of a challenge that is not its winner.
            return game.TargetPlayer == me ||
                   ((game.ChallengeTarget == me || game.ChallengeStarter == me) && game.ChallengeWinner != me);
        case GameState::WaitForSelectCards:
        case GameState::WaitForBazras: return game.ActivePlayer == me;
        case GameState::WaitForSelectCardToSendBazras: return game.TargetPlayer == me;
        default: return false;
    }
}

std::optional<CoupClientSendedData> RobotDecision(const CoupGame& game, const std::string& name, Random& random) {
    const CoupPlayer* robot = FindPlayer(game, name);
    if (!robot || game.EndGame || !ShouldRobotAct(game, *robot)) return std::nullopt;
    switch (game.State) {
        case GameState::Normal: return DecideAction(game, *robot, random);
        case GameState::WaitForConfirm: return DecideResponse(game, *robot, random);
        case GameState::WaitForSelectDestroyedCard: {
            if (robot->Cards.empty()) return std::nullopt;
            auto data = Request(game, *robot, RequestType::DestroyCard);
            data.CardID = ChooseLeastValuableCard(*robot);
            return data;
        }
        case GameState::WaitForSelectCards: {
            // The pool is a copy, so the values below still depend on the hand as held. With 4
            // coins, "B" and "S" in hand and "D" and "F" offered, the order is 100, 80, 75, 60 and
            // "D" and "F" are kept.
            Cards pool = robot->Cards;
            pool.insert(pool.end(), game.ServerSendedCards.begin(), game.ServerSendedCards.end());
            std::ranges::stable_sort(pool, std::greater{},
                                     [&](const std::string& c) { return GetCardValue(*robot, c); });
            // Keeps as many cards as the hand had. The pool includes the hand, so this can only
            // shorten it.
            pool.resize(robot->Cards.size());
            auto data = Request(game, *robot, RequestType::SelectChangedCard);
            data.SelectedCard = pool;
            return data;
        }
        case GameState::WaitForSelectCardToSendBazras: {
            if (robot->Cards.empty()) return std::nullopt;
            auto data = Request(game, *robot, RequestType::SelectSendedToBazrasCard);
            data.CardID = ChooseLeastValuableCard(*robot);
            data.SelectedCard = {robot->Cards[data.CardID]};
            return data;
        }
        case GameState::WaitForBazras:
            return Request(game, *robot, RequestType::BazrasReply,
                           IsCardValuable(*robot, game.BazrasSendedCard) && random.Chance(0.7) ? "Yes" : "No");
        default: return std::nullopt;
    }
}

namespace {

constexpr double TurnActionDelayMin = 0.3, TurnActionDelayMax = 0.8;
constexpr double ResponseDelayMin = 0.2, ResponseDelayMax = 0.6;
constexpr double CardSelectDelayMin = 0.2, CardSelectDelayMax = 0.5;
constexpr double SequentialActionDelayMin = 0.1, SequentialActionDelayMax = 0.3;
constexpr double HumanPriorityWindow = 0.5;

Duration Seconds(double s) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

}  // namespace

std::vector<Duration> AnswerTimes(const CoupGame& game, std::size_t count, Random& random) {
    // A human who is out or has left is not waited for.
    const bool humanAlive = std::ranges::any_of(
        game.Players, [](const CoupPlayer& p) { return p.Alive && !p.ExitInGame && !IsRobotId(p.Name); });
    // With a human still playing, the first answer holds back half a second to let him go first.
    double at = humanAlive ? HumanPriorityWindow : 0;
    std::vector<Duration> times;
    for (std::size_t i = 0; i < count; ++i) {
        switch (game.State) {
            case GameState::Normal: at += random.NextDouble(TurnActionDelayMin, TurnActionDelayMax); break;
            case GameState::WaitForConfirm:
            case GameState::WaitForBazras: at += random.NextDouble(ResponseDelayMin, ResponseDelayMax); break;
            default: at += random.NextDouble(CardSelectDelayMin, CardSelectDelayMax);
        }
        // Each time is counted from the same start, not from the answer before. With a human in
        // play and two answers to a claim, the first falls at 0.7 to 1.1 seconds and the second at
        // 1.0 to 2.0.
        times.push_back(Seconds(at));
        at += random.NextDouble(SequentialActionDelayMin, SequentialActionDelayMax);
    }
    return times;
}

}  // namespace pelmix::coup
