// Hearts as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/cards/hearts/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::hearts {

// Supplies the harness with Hearts rooms and with moves, both legal and illegal. Moves are chosen
// from the server's own game state, then wrapped as the same client messages a table sends. An
// empty record means there is no move to make.
class Driver : public KitDriver<HeartsServer, ServerEntry> {
public:
    TableSetup Setup(Random& chance) override {
        // Short games, so that some end with a result before somebody leaves.
        TableSetup setup{.Room = {.numdast = chance.Pick(std::vector{1, 20, 40})}};
        // Seat 0 is a person in every setup; each other seat is a robot about half the time.
        for (int seat = 0; seat < SeatCount; ++seat) {
            setup.Seats.push_back(seat > 0 && chance.Chance(0.5) ? Occupant::Robot : Occupant::Person);
        }
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const Game& game = StateOf(driven);
        const Seat* seat = SeatOf(game, player);
        if (!seat) return {};
        // A pass is due while the seat has chosen no cards, passing has not gone through and the
        // hand is still a full 13.
        if (!seat->CardsToPass && !game.CardPassProceeded && seat->Hand.size() == 13) {
            // Shuffles a copy, so the server's hand keeps its order and the first three cards are
            // a random choice from different places in the hand.
            Cards hand = seat->Hand;
            driven.Chance.Shuffle(hand);
            return Pass(driven, player, {hand[0], hand[1], hand[2]});
        }
        if (!game.TurnOpen || game.CurrentTurn != seat->Index) return {};
        // PlayableCards applies the game's rules for this seat, so the pick covers the legal plays
        // and nothing else.
        return Play(driven, player, driven.Chance.Pick(PlayableCards(game, seat->Index)));
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const Game& game = StateOf(driven);
        const Seat* seat = SeatOf(game, member);
        const int kind = driven.Chance.Next(4);
        // Kind 0 sends text that does not parse as JSON. Kind 1 passes the same card twice, but
        // only while this seat could still pass; otherwise it falls through to a wrong play, as
        // the remaining kinds do.
        if (kind == 0) return Message(driven, member, HeartsClientAction::PlayCard, "{not json");
        if (kind == 1 && seat && !game.CardPassProceeded && !seat->CardsToPass && !seat->Hand.empty()) {
            return Pass(driven, member, {seat->Hand[0], seat->Hand[0], seat->Hand.back()});
        }
        // Starts from the whole deck. On the member's own turn the legal cards are taken out; out
        // of turn, or without a seat, any card is wrong, so none are removed.
        Cards cards = AllCards();
        if (seat && game.TurnOpen && game.CurrentTurn == seat->Index) {
            for (const Card& legal : PlayableCards(game, seat->Index)) std::erase(cards, legal);
        }
        return cards.empty() ? AnyRecord() : Play(driven, member, driven.Chance.Pick(cards));
    }

    bool Redeals() const override { return true; }

private:
    static const Game& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth().Game; }
    // The pointer leads into game.Seats and is null when the id holds no seat, which both move
    // methods check.
    static const Seat* SeatOf(const Game& game, const std::string& id) {
        const auto found = std::ranges::find(game.Seats, id, &Seat::Id);
        return found == game.Seats.end() ? nullptr : &*found;
    }
    // The payload is passed on as given, which lets IllegalMove send broken text.
    static AnyRecord Message(const DrivenGame& driven, const std::string& player, HeartsClientAction action,
                             std::string data) {
        return Net_HeartsData{.clientActionData = HeartsClientMessage{.RoomId = driven.Session.room.Roomid,
                                                                      .ClientId = player,
                                                                      .Action = action,
                                                                      .ActionData = std::move(data)}};
    }
    static AnyRecord Pass(const DrivenGame& driven, const std::string& player, const Cards& cards) {
        return Message(driven, player, HeartsClientAction::PassCards,
                       WriteJson(client_data::PassCards{cards}, Dialect::Plain));
    }
    static AnyRecord Play(const DrivenGame& driven, const std::string& player, const Card& card) {
        return Message(driven, player, HeartsClientAction::PlayCard,
                       WriteJson(client_data::PlayCard{card}, Dialect::Plain));
    }
};

}  // namespace pelmix::hearts
