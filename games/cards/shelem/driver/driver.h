// Shelem as the random-play harness plays it.
#pragma once

#include <algorithm>
#include <set>

#include "games/cards/shelem/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::shelem {

// The form of the text depends on the action: a number for a bid, names joined by commas for a
// discard, and a card, at times with a suit, for a play.
inline Net_ShelemMove Move(const ShelemGameState& game, const std::string& player, ClientActionShelem action,
                           std::string data) {
    return {{game.RoomId, player, action, data}};
}

// Picks moves from the server's own state and not from the players' views, so it knows every hand
// and what is due. All choices draw on the given random source.
class Driver : public KitDriver<ShelemGameServer, ServerEntry> {
public:
    // Random moves bring a result now and then, though players who leave or vote to cancel keep some seeds from one.
    std::optional<Decided> Results() const override { return Decided{.SomeUndecided = true}; }
    TableSetup Setup(Random& chance) override {
        TableSetup setup;
        // Drawn first, because the winning score depends on it and it is also the room's first
        // switch.
        const bool jokers = chance.Chance(0.5);
        // The lowest scores, and now and then one that the game replaces by its default.
        setup.Room.numdast = chance.Chance(0.1) ? 7 : jokers ? 400 : 335;
        setup.Room.BoolianList = {jokers, chance.Chance(0.5)};
        // The first seat is always a person, so no table consists of robots alone.
        for (int seat = 0; seat < SeatCount; ++seat)
            setup.Seats.push_back(seat > 0 && chance.Chance(0.4) ? Occupant::Robot : Occupant::Person);
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const ShelemGameState& game = StateOf(driven);
        const std::optional<int> position = PositionOf(game, player);
        // An empty record means that this player has no move to make now.
        if (!position || *position != game.ClientTurn) return {};
        const ShelemClient& client = game.Clients[*position];
        Random& chance = driven.Chance;
        switch (client.TurnState) {
            case MustBid: {
                const Numbers numbers = NumbersOf(game.Jokers);
                // Starts at the lowest bid or one step above the target, whichever is higher, and
                // adds up to two steps. With a target of 120 and a step of 5, say, that gives 125,
                // 130 or 135. A bid over the highest becomes a pass, and in the double phase only
                // pass or double is possible.
                const int bid = std::max(numbers.LowestBid, game.Target + BidStep) + BidStep * chance.Next(3);
                const int answer = game.InDoublePhase ? chance.Pick(std::array{Pass, Double})
                                   : chance.Chance(0.5) || bid > numbers.HighestBid ? Pass
                                                                                    : bid;
                return Move(game, player, ClientActionShelem::SelectTarget, std::to_string(answer));
            }
            case MustDiscard: {
                // Shuffling a copy and keeping its front gives a random choice without repeats and
                // leaves the real hand alone. The hand must hold at least as many cards as the
                // widow, or resize would add blank ones.
                Hand hand = client.Cards;
                chance.Shuffle(hand);
                hand.resize(NumbersOf(game.Jokers).Widow);
                std::string names;
                for (Card card : hand) names += (names.empty() ? "" : ",") + NameOf(card);
                return Move(game, player, ClientActionShelem::DisposeCards, names);
            }
            case MustPlay: {
                const Card card = chance.Pick(LegalCards(game, client.Cards));
                // The suit follows the card after a comma, and only where the game asks for one.
                const std::string suit =
                    NeedsDeclaredSuit(game, card) ? "," + std::string(SuitName(chance.Pick(SuitOrder))) : "";
                return Move(game, player, ClientActionShelem::PlayCard, NameOf(card) + suit);
            }
            default: return {};
        }
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const ShelemGameState& game = StateOf(driven);
        const std::optional<int> position = PositionOf(game, member);
        // A member without a seat counts as idle. His empty position also equals no turn, so the
        // branches below never read a seat for him.
        const int state = position ? game.Clients[*position].TurnState : Idle;
        const bool onTurn = position == game.ClientTurn;
        Random& chance = driven.Chance;
        switch (chance.Next(4)) {
            case 0:
                // A bid in the wrong turn, or no number at all.
                if (onTurn && state == MustBid) return Move(game, member, ClientActionShelem::SelectTarget, "12x");
                return Move(game, member, ClientActionShelem::SelectTarget, "120");
            case 1: {
                // A discard of the wrong size, or when none is due.
                const bool due = onTurn && state == MustDiscard;
                return Move(game, member, ClientActionShelem::DisposeCards, due ? "s1,s2" : "s1,s2,s3,s4");
            }
            default: {
                // A card not held, or one that may not be played now.
                Hand cards = AllGameCards(game.Jokers);
                // Legal cards are taken out only when this member must play now. At other times
                // any card is wrong for him, so the whole deck stays to pick from.
                if (onTurn && state == MustPlay) {
                    for (Card legal : LegalCards(game, game.Clients[*position].Cards)) std::erase(cards, legal);
                }
                // With every card legal there is no wrong one to send, so no move is made.
                if (cards.empty()) return {};
                return Move(game, member, ClientActionShelem::PlayCard, NameOf(chance.Pick(cards)));
            }
        }
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        const ShelemGameState& game = StateOf(driven);
        // The action is a fixed one, so equal states give equal text whatever happened last. Turn
        // states, pass flags and hands are added below, so that a change in these alone also
        // changes the text.
        std::string text = WriteJson(SpectatorView(game, ServerActionShelem::SetTurn), Dialect::Plain);
        for (const ShelemClient& client : game.Clients) {
            text += std::to_string(client.TurnState) + (client.Passed ? "p" : "-");
            for (const std::string& name : NamesOf(client.Cards)) text += name + " ";
        }
        return text + std::to_string(game.ClientTurn) + std::to_string(game.InDoublePhase);
    }

    bool Redeals() const override { return true; }

private:
    static const ShelemGameState& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth().Game; }
};

}  // namespace pelmix::shelem
