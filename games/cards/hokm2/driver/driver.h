// Two-player Hokm as the random-play harness plays it.
#pragma once

#include <set>

#include "games/cards/hokm2/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::hokm2 {

// Fills in only the sender, the room and the phase; the caller adds the trump, the cards or the
// draw decision that the phase calls for.
inline Net_Hokm2nMove Move(const Hokm2_Game& game, const std::string& player, int state) {
    return {{.UserID = player, .RoomID = game.RoomID, .State = state}};
}

// Makes moves from the server's true state, hidden cards included, so it can tell exactly what is
// legal for either player. An empty record from LegalMove or IllegalMove means that there is
// nothing to send for that player now.
class Driver : public KitDriver<Hokm2Server, ServerEntry> {
public:
    // Random moves bring a result now and then, though players who leave or vote to cancel keep some seeds from one.
    std::optional<Decided> Results() const override { return Decided{.SomeUndecided = true}; }
    TableSetup Setup(Random& chance) override {
        // The draw for numdast starts at −1, below the form's least value of 1, so rooms with an
        // unusual target are tried too.
        TableSetup setup{.Room = {.numdast = chance.Next(-1, 3), .boolian = chance.Chance(0.5)}};
        setup.Seats = {Occupant::Person, chance.Chance(0.4) ? Occupant::Robot : Occupant::Person};
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const Hokm2_Game& game = StateOf(driven);
        const std::optional<Seat> seat = SeatOf(game, player);
        Random& chance = driven.Chance;
        if (!seat) return {};
        Net_Hokm2nMove move = Move(game, player, game.State);
        switch (game.State) {
            case ChooseTrump:
                if (game.Nobat != player) return {};
                // A no-trump code is drawn only where the room allows it, and then about half the
                // time.
                move.moveHokm2N.Hokm = std::string(game.sars_nars && chance.Chance(0.5) ? chance.Pick(NoTrumpCodes)
                                                                                        : chance.Pick(SuitCodes));
                return move;
            case Discard: {
                Cards hand = HandOf(game, *seat);
                // Both players discard in the same phase, so the turn is not checked; a hand of
                // another size has already made its discard.
                if (hand.size() != CardsBeforeTrump) return {};
                chance.Shuffle(hand);
                // The first two places of a shuffled hand give two different cards at random.
                move.moveHokm2N.SelectedCard = {hand[0], hand[1]};
                return move;
            }
            case Draw:
                // Each player decides once in a draw round, and his own flag tells whether he has.
                if (*seat == 0 ? game.Player1_picked : game.Player2_picked) return {};
                move.moveHokm2N.card.Vaziat = chance.Next(1, 3);
                return move;
            case Play:
                if (game.Nobat != player) return {};
                move.moveHokm2N.card = chance.Pick(LegalCards(game, *seat));
                return move;
            default: return {};
        }
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const Hokm2_Game& game = StateOf(driven);
        const std::optional<Seat> seat = SeatOf(game, member);
        Random& chance = driven.Chance;
        const bool onTurn = game.Nobat == member;
        Net_Hokm2nMove move = Move(game, member, game.State);
        switch (game.State) {
            case ChooseTrump:
                // An unknown code, a no-trump code where none is offered, or a choice that is not his.
                move.moveHokm2N.Hokm = !onTurn ? "D" : game.sars_nars ? "X" : chance.Pick(NoTrumpCodes);
                return move;
            case Discard: {
                // A member without a seat gets an empty hand here and so sends nothing.
                const Cards& hand = seat ? HandOf(game, *seat) : Cards();
                // A repeated card, or a discard from a hand that has made it.
                if (hand.empty()) return {};
                move.moveHokm2N.SelectedCard =
                    hand.size() == CardsBeforeTrump ? Cards{hand[0], hand[0]} : Cards{hand[0], hand.back()};
                return move;
            }
            case Play: {
                // A card out of turn, one not held, or a revoke.
                if (!seat) return {};
                // Here the card itself is really held; only the turn makes the move wrong.
                if (!onTurn && !HandOf(game, *seat).empty()) {
                    move.moveHokm2N.card = HandOf(game, *seat).front();
                    return move;
                }
                // Takes the legal cards out of a copy of the hand by ID, so what is left is held
                // but may not be played now.
                Cards unplayable = HandOf(game, *seat);
                for (const Card& legal : LegalCards(game, *seat))
                    std::erase_if(unplayable, [&](const Card& card) { return card.ID == legal.ID; });
                move.moveHokm2N.card =
                    unplayable.empty() ? Card{.Khal = "P", .Index = 2, .ID = 7} : chance.Pick(unplayable);
                return move;
            }
            default:
                // A move of another phase.
                move.moveHokm2N.State = game.State == Draw ? Play : Draw;
                move.moveHokm2N.card.Vaziat = 1;
                return move;
        }
    }

    // Covers the whole state, with both hands and the undealt deck, so games that differ only in
    // hidden cards give different texts.
    std::string Fingerprint(const DrivenGame& driven) override { return WriteJson(StateOf(driven), Dialect::Plain); }

private:
    static const Hokm2_Game& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth().Game; }
};

}  // namespace pelmix::hokm2
