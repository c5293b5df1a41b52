// Uno as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/cards/uno/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"
#include "platform/text/strings.h"

namespace pelmix::uno {

// Supplies the harness with random tables and with moves that the rules should take or turn down.
// Moves draw on the driven game's own Chance and read the server's true state, not a player's
// view. An empty record means there is no move to make.
class Driver : public KitDriver<UnoServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    TableSetup Setup(Random& chance) override {
        TableSetup setup;
        const int seats = chance.Next(2, 9);
        for (int seat = 0; seat < seats; ++seat) {
            // Seat 0 is always a person, so a table never consists of robots alone; each other
            // seat is a robot four times in ten.
            setup.Seats.push_back(seat > 0 && chance.Chance(0.4) ? Occupant::Robot : Occupant::Person);
        }
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const Game& game = StateOf(driven);
        const Client* client = FindClient(game, player);
        if (!client) return {};
        // A colour still owed comes before the turn checks, so it is answered even if the card
        // that asked for it has already used up the turn.
        if (client->selectingColor) return Color(game, player, driven.Chance.Pick(NamedColors));
        if (!client->isClientTurn || client->hasPlayedTurn) return {};
        const Names playable = PlayableNames(game, *client);
        return playable.empty() ? AnyRecord() : Play(game, player, driven.Chance.Pick(playable));
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const Game& game = StateOf(driven);
        const Client* client = FindClient(game, member);
        if (!client || !client->selectingColor) {
            // A colour nobody asked for is wrong from anyone, spectators included. Otherwise the
            // choice falls through to a wrong card.
            if (driven.Chance.Chance(0.3)) return Color(game, member, driven.Chance.Pick(NamedColors));
        } else {
            // He owes a colour, so the move is wrong through its value: None, or a number cast
            // into the enum.
            return Color(game, member, driven.Chance.Chance(0.5) ? CardColor::None : static_cast<CardColor>(9));
        }
        Names cards;
        for (const Card& card : AllCards()) cards.push_back(card.cardName);
        cards.push_back("red_0");
        // Out of turn any card is wrong, so the list is thinned only for a player who may play
        // now. std::erase removes every copy of a name, so a duplicate cannot leave a legal card
        // behind.
        if (client && client->isClientTurn && !client->hasPlayedTurn) {
            for (const std::string& legal : PlayableNames(game, *client)) std::erase(cards, legal);
        }
        return Play(game, member, driven.Chance.Pick(cards));
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        // With no clients seated an empty record is written and the server is not asked for its
        // table.
        return WriteJson(ServerOf(driven).Truth().Game.clients.empty()
                             ? AnyRecord()
                             : const_cast<IGameServer&>(driven.Server).GetCurrentGameData(),
                         Dialect::Plain);
    }

    bool Redeals() const override { return true; }

private:
    static const Game& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth().Game; }

    static AnyRecord Play(const Game& game, const std::string& player, const std::string& card) {
        return Net_UnoPlay{{.RoomId = game.roomId, .ClientId = player, .PlayedCard = card}};
    }
    static AnyRecord Color(const Game& game, const std::string& player, CardColor color) {
        return Net_UnoPlay{{.RoomId = game.roomId,
                            .ClientId = player,
                            .ClientAction = ClientAction::SelectColor,
                            .SelectedColor = color}};
    }
};

}  // namespace pelmix::uno
