// Photo pairs as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/kit/testing/kit_driver.h"
#include "games/memory/photo/server.h"
#include "server/rooms/active_room_session.h"

namespace pelmix::photo {

// Moves are built from the server's own state, not from a player's view, where the names of cards
// lying face down are empty.
class Driver : public KitDriver<PhotoServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    // 25 is no size the form offers; it exercises the fallback in `Settings::Of`, which makes it
    // 30. The second seat holds a robot in about four games of ten.
    TableSetup Setup(Random& chance) override {
        return {.Room = {.numdast = chance.Pick(std::vector<int>{20, 30, 25})},
                .Seats = {Occupant::Person, chance.Chance(0.4) ? Occupant::Robot : Occupant::Person}};
    }

    // An empty record means that the player has no move now: the game is over, the turn is not
    // his, the table lacks its two players, or no card lies face down.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const PairsGame& game = ServerOf(driven).Truth().Game;
        if (IsOver(game) || game.State.Nobat != player || game.State.GamerList.size() != 2) return {};
        const std::vector<int> down = FaceDownCards(game);
        if (down.empty()) return {};
        const int index = driven.Chance.Pick(down);
        const std::string name = game.State.PhotoHide[index].Name;
        // With no card up, the pick carries only its own picture. With "1 (4)" already up, picking
        // "1 (9)" sends "1 (4)" and "1 (9)", which marks it as the second.
        const bool first = game.State.Select1.empty();
        return Pick(driven, player, index, first ? name : game.State.Select1.Str(), first ? "" : name);
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const PairsGame& game = ServerOf(driven).Truth().Game;
        const int count = int(game.State.PhotoHide.size());
        const bool onTurn = game.State.Nobat == member && !IsOver(game);
        std::vector<int> up;
        for (const PhotoHide& card : game.State.PhotoHide) {
            if (card.Show == 1) up.push_back(card.index);
        }
        const std::vector<int> down = FaceDownCards(game);
        const int kind = driven.Chance.Next(3);
        // Out of turn or after the end, even a well-formed first pick of a card lying face down is
        // illegal, so no other flaw is needed.
        if (!onTurn && !down.empty()) {
            return Pick(driven, member, down.empty() ? 0 : driven.Chance.Pick(down), "1 (1)", "");
        }
        // On turn the pick itself must be wrong. A kind that finds no card to use falls through to
        // the last return.
        if (kind == 0 && !up.empty()) return Pick(driven, member, driven.Chance.Pick(up), "1 (1)", "");
        if (kind == 1 && !down.empty()) {
            // A pick of the wrong kind: a first while a card is up, a second while none is.
            const bool firstUp = !game.State.Select1.empty();
            return Pick(driven, member, driven.Chance.Pick(down), "1 (2)", firstUp ? "" : "1 (2)");
        }
        // These indexes fit no card whatever the state, so this works as the fallback. On a table
        // of 20 the positions run from 0 to 19, and `count` is the first one past the end.
        return Pick(driven, member, driven.Chance.Pick(std::vector<int>{NoCard, -1, count}), "1 (3)", "");
    }

    // Joins turn, picks, scores, clocks and every card with its face, so a change in any of them
    // changes the text. The separators keep scores such as 1 and 12 apart from 11 and 2.
    std::string Fingerprint(const DrivenGame& driven) override {
        const PairsGame& game = ServerOf(driven).Truth().Game;
        const Net_PhotoGame& state = game.State;
        std::string text = state.Nobat + "|" + state.Select1 + "|" + state.Select2 + "|" +
                           std::to_string(state.NumPlayer1) + ":" + std::to_string(state.NumPlayer2) + "|" +
                           std::to_string(state.TimerP1) + ":" + std::to_string(state.TimerP2) + "|";
        for (const PhotoHide& card : state.PhotoHide) text += card.Name + (card.Show ? "+" : "-");
        return text;
    }

    bool Redeals() const override { return true; }

private:
    static AnyRecord Pick(const DrivenGame& driven, const std::string& player, int index, const std::string& first,
                          const std::string& second) {
        return Net_PlayPhotoGame{.RoomId = driven.Session.room.Roomid,
                                 .index = index,
                                 .Select1 = first,
                                 .Select2 = second,
                                 .Player = player};
    }
};

}  // namespace pelmix::photo
