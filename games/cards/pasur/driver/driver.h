// Pasur as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/cards/pasur/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"
#include "platform/text/strings.h"

namespace pelmix::pasur {

// Reads the server's true table to choose moves, so it knows which card a seat holds and whose
// turn it is. The choices come from the Random passed in or kept with the driven game.
class Driver : public KitDriver<PasurServer, ServerEntry> {
public:
    // Random moves bring a result in more than a quarter of the seeds.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.25}; }
    // The number of rounds is drawn from 0 to 4, so rooms also start with values outside the 1 to
    // 3 that the form offers.
    TableSetup Setup(Random& chance) override {
        return {.Room = {.numdast = chance.Next(5)},
                .Seats = {Occupant::Person, chance.Chance(0.5) ? Occupant::Robot : Occupant::Person}};
    }

    // Any card in the hand will do, because one that captures nothing is simply laid in the
    // middle. An empty record means that this player has no move now.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const ServersClient* seat = SeatOf(driven, player);
        if (!seat || !seat->isClientTurn || seat->hasPlayedTurn) return {};
        std::vector<std::string> names;
        for (const auto& card : seat->ClientCards) {
            if (card) names.push_back(card->CardName);
        }
        return names.empty() ? AnyRecord() : Play(driven, player, driven.Chance.Pick(names));
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const ServersClient* seat = SeatOf(driven, member);
        std::vector<std::string> names;
        for (const Card& card : AllCards()) names.push_back(card.CardName);
        // Out of turn no card may be played, so all 52 names remain to pick from. In turn the held
        // ones are struck out: with four cards in hand, 48 names are left.
        if (seat && seat->isClientTurn && !seat->hasPlayedTurn) {
            for (const auto& card : seat->ClientCards) {
                if (card) std::erase(names, card->CardName);
            }
        }
        return Play(driven, member, driven.Chance.Pick(names));
    }

    // A card of the other hand changes places with one of the deck: he sees neither, and the next deal waits for both
    // hands to be empty, which the other's cards are not.
    bool RedealFor(IGameServer& server, Random& chance, const std::string& player) override {
        // Truth() gives the live table and deck, so the swap below changes the running game.
        auto& pasur = static_cast<PasurServer&>(server);
        Table& table = pasur.Truth().Table;
        ServersClient* other = player == table.client1.clientId   ? &table.client2
                               : player == table.client2.clientId ? &table.client1
                                                                  : nullptr;
        Cards& deck = pasur.Truth().Deck;
        if (!other || deck.empty()) return false;
        std::vector<std::size_t> held;
        for (std::size_t slot = 0; slot < other->ClientCards.size(); ++slot) {
            if (other->ClientCards[slot]) held.push_back(slot);
        }
        if (held.empty()) return false;
        // A swap keeps the number of cards in the hand and in the deck, and each card still exists
        // once.
        std::swap(*other->ClientCards[chance.Pick(held)], deck[chance.Next(static_cast<int>(deck.size()))]);
        return true;
    }
    bool Redeals() const override { return true; }

private:
    static const ServersClient* SeatOf(const DrivenGame& driven, const std::string& id) {
        const Table& table = ServerOf(driven).Truth().Table;
        return id == table.client1.clientId ? &table.client1 : id == table.client2.clientId ? &table.client2 : nullptr;
    }
    // Only the name is filled in, as the server matches the card by it; suit and value keep their
    // defaults.
    static AnyRecord Play(const DrivenGame& driven, const std::string& player, const std::string& card) {
        return Net_PlayPasur4Barg{
            .RoomId = driven.Session.room.Roomid, .ClientName = player, .Card = {.CardName = card}};
    }
};

}  // namespace pelmix::pasur
