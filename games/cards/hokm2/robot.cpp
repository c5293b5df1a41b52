/*
 * Chooses moves for robots, and for players who let their time run out, by reading the game
 * without changing it. The upper functions judge cards by rank under the named code: which trump
 * to name, what to discard, whether to keep an offered card and what to play. The lower ones wrap
 * those choices in a MoveHokm2n that carries the player, room and current phase. Chance enters
 * only in the robot's waiting time and the idler's choice.
 */
#include "games/cards/hokm2/robot.h"

#include <algorithm>

#include "protocol/game_types.h"

namespace pelmix::hokm2 {
namespace {

bool IsHigherWins(std::string_view hokm) {
    return hokm == "S" || hokm == "AS";
}
bool IsLowerWins(std::string_view hokm) {
    return hokm == "N" || hokm == "AN";
}

// The rank with the ace 14 under "AS" and 1 under any other code.
int SarRank(const Card& card, std::string_view hokm) {
    return card.Index == 14 && hokm != "AS" ? 1 : card.Index;
}
// The rank with the ace 1 under "AN" and 14 under any other code.
int NarRank(const Card& card, std::string_view hokm) {
    return card.Index == 14 && hokm == "AN" ? 1 : card.Index;
}

// Higher is stronger.
int Strength(const Card& card, std::string_view hokm) {
    if (IsHigherWins(hokm)) return SarRank(card, hokm);
    // Turns low ranks into high strengths: a 2 gives 13 and a king 2. The ace gives 14 under "AN"
    // but 1 under "N".
    if (IsLowerWins(hokm)) return 15 - NarRank(card, hokm);
    return card.Index;
}

// The weakest card, the earliest among equals; or the strongest, the latest among equals.
Card Worst(const Cards& cards, std::string_view hokm) {
    // The cards must not be empty, since the iterator found is dereferenced at once; Best needs
    // the same for front().
    return *std::ranges::min_element(cards, {}, [&](const Card& card) { return Strength(card, hokm); });
}
Card Best(const Cards& cards, std::string_view hokm) {
    Card best = cards.front();
    for (const Card& card : cards)
        if (Strength(card, hokm) >= Strength(best, hokm)) best = card;
    return best;
}

Cards OfSuit(const Cards& cards, std::string_view khal) {
    Cards found;
    std::ranges::copy_if(cards, std::back_inserter(found), [&](const Card& card) { return card.Khal == khal; });
    return found;
}

}  // namespace

std::string RobotTrump(const Cards& hand, bool noTrumps) {
    std::string best;
    int bestScore = 0;
    // Only a higher score replaces the choice, so a tie goes to the code listed first. The first
    // code is taken whatever it scores, so even an empty hand gets an answer.
    const auto consider = [&](std::string_view code, int score) {
        if (best.empty() || score > bestScore) best = std::string(code), bestScore = score;
    };
    if (noTrumps) {
        for (std::string_view code : {"S", "AS", "N", "AN"}) {
            int score = 0;
            // An ace and a king score 14 under "S", 27 under "AS", 3 under "N" and 16 under "AN",
            // so "AS" is named.
            for (const Card& card : hand) score += IsHigherWins(code) ? SarRank(card, code) : 15 - NarRank(card, code);
            consider(code, score);
        }
        return best;
    }
    for (std::string_view suit : {"D", "P", "K", "G"}) {
        int score = 0;
        // Length and rank both count. With the ace and 9 of "D" and the king of "P", "D" scores 24
        // + 19 + 3 = 46 and "P" scores 23 + 5 = 28.
        for (const Card& card : hand) {
            if (card.Khal == suit)
                score += 10 + card.Index;
            else if (card.Index == 14)
                score += 5;
            else if (card.Index == 13)
                score += 3;
        }
        consider(suit, score);
    }
    return best;
}

Cards RobotDiscard(const Cards& hand, std::string_view hokm) {
    Cards order = hand;
    // With a trump suit, 100 is added to each trump, so its 2 (102) sorts above another suit's ace
    // (14) and trumps go last.
    std::ranges::stable_sort(order, {}, [&](const Card& card) {
        return IsHigherWins(hokm) || IsLowerWins(hokm) ? Strength(card, hokm)
                                                       : card.Index + (card.Khal == hokm ? 100 : 0);
    });
    // The hand must hold at least two cards, or resize would pad the discard with blank ones;
    // RobotMoveAt checks the size first.
    order.resize(2);
    return order;
}

int RobotDecision(const Cards& offered, std::string_view hokm) {
    if (offered.size() < 2) return 1;
    // Only the first card is judged, though the list holds the hidden one as well. In a suit game
    // a plain 7 is refused and an 8 kept, and any trump is kept because of the added 100.
    const Card& shown = offered.front();
    bool poor = false;
    if (IsHigherWins(hokm))
        poor = SarRank(shown, hokm) < 6;
    else if (IsLowerWins(hokm))
        poor = NarRank(shown, hokm) > 10;
    else
        poor = shown.Index + (shown.Khal == hokm ? 100 : 0) < 8;
    return poor ? 2 : 1;
}

Card RobotCard(const Hokm2_Game& game, Seat seat) {
    const Cards& hand = HandOf(game, seat);
    const std::string_view hokm = game.Hokm;
    if (game.sended_Cards == 0) {
        // Leads the strongest card outside the trump suit, and a trump only when nothing else is
        // held. Without a trump suit the whole hand is considered.
        Cards plain = hand;
        if (IsSuitCode(hokm)) std::erase_if(plain, [&](const Card& card) { return card.Khal == hokm; });
        return Best(plain.empty() ? hand : plain, hokm);
    }
    const Card& rival = seat == 0 ? game.Player2_Use_card : game.Player1_Use_card;
    const Cards led = OfSuit(hand, game.Khal);
    if (!led.empty()) {
        Cards winning;
        std::ranges::copy_if(led, std::back_inserter(winning), [&](const Card& card) {
            // TrickTaker is given the cards in seat order, not in the order played, so the robot's
            // card goes first only when it sits in seat 0.
            const Card& one = seat == 0 ? card : rival;
            const Card& two = seat == 0 ? rival : card;
            return TrickTaker(one, two, hokm, game.Khal) == seat;
        });
        // Wins as cheaply as it can: if the 10 and the king would both take the trick, the 10 is
        // played. If no card of the suit wins, the lowest is given up.
        return Worst(winning.empty() ? led : winning, hokm);
    }
    // Reached only when the led suit is not held: the weakest trump is played, or the weakest card
    // if there is none.
    const Cards trumps = IsSuitCode(hokm) ? OfSuit(hand, hokm) : Cards();
    return Worst(trumps.empty() ? hand : trumps, hokm);
}

MoveHokm2n MoveOf(const Hokm2_Game& game, const std::string& player) {
    return {.UserID = player, .RoomID = game.RoomID, .State = game.State};
}

MoveHokm2n RobotTrumpMove(const Hokm2_Game& game) {
    MoveHokm2n move = MoveOf(game, game.Nobat);
    // Nobat must hold a seat, for value() throws on an empty optional. Whether he is a robot is
    // not checked here.
    move.Hokm = RobotTrump(HandOf(game, SeatOf(game, game.Nobat).value()), game.sars_nars);
    return move;
}

// Meant for the phases in which both players act, so it goes by seat and not by Nobat. Any phase
// but Discard is handled as a draw, and nothing is returned for a person or for a robot that has
// already acted.
std::optional<MoveHokm2n> RobotMoveAt(const Hokm2_Game& game, Seat seat) {
    const std::string robot = PlayerAt(game, seat);
    if (!IsRobotId(robot)) return std::nullopt;
    MoveHokm2n move = MoveOf(game, robot);
    if (game.State == Discard) {
        if (HandOf(game, seat).size() != CardsBeforeTrump) return std::nullopt;
        move.SelectedCard = RobotDiscard(HandOf(game, seat), game.Hokm);
    } else {
        if (seat == 0 ? game.Player1_picked : game.Player2_picked) return std::nullopt;
        move.card.Vaziat = RobotDecision(OfferedTo(game, seat), game.Hokm);
    }
    return move;
}

Duration RobotPlayWait(const Hokm2_Game& game, Random& chance) {
    constexpr Duration LeadAfterTrick = 2500ms;
    const bool leads = game.sended_Cards == 0;
    // The last trick's cards can still lie on the table when the count of the open trick is 0. A
    // leader then waits 2.5 seconds, and not at all on an empty table; a follower waits a random
    // one to two seconds.
    const bool trickShown = game.Player1_Use_card.IsCard() || game.Player2_Use_card.IsCard();
    return !leads ? chance.Next(1000, 2000) * 1ms : trickShown ? LeadAfterTrick : Duration{};
}

MoveHokm2n RobotPlay(const Hokm2_Game& game) {
    MoveHokm2n move = MoveOf(game, game.Nobat);
    // Only the ID is filled in; the suit and rank stay blank.
    move.card.ID = RobotCard(game, SeatOf(game, game.Nobat).value()).ID;
    return move;
}

MoveHokm2n IdleChoice(const Hokm2_Game& game, const std::string& player, Random& chance) {
    MoveHokm2n move = MoveOf(game, player);
    // Draws from the suit codes alone, even where no-trump codes are allowed. In phases other than
    // ChooseTrump and Play, the move carries no choice.
    if (game.State == ChooseTrump) move.Hokm = std::string(chance.Pick(SuitCodes));
    if (game.State == Play) move.card.ID = chance.Pick(LegalCards(game, SeatOf(game, player).value())).ID;
    return move;
}

}  // namespace pelmix::hokm2
