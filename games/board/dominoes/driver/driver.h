// Dominoes as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/board/dominoes/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/text/strings.h"
#include "server/rooms/active_room_session.h"

namespace pelmix::dominoes {

// Sets up random dominoes tables and offers legal and illegal plays for them, judging both by the
// server's own game. A play is written as the tile followed by the end it goes to, so "65L" lays
// 65 on the left. An empty record means that there is nothing to offer.
class Driver : public KitDriver<DominoGameServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    TableSetup Setup(Random& chance) override {
        // Half the rooms carry 0, which the room form does not offer, so the rules' own conversion
        // to a target score is exercised too.
        return {.Room = {.numdast = chance.Chance(0.5) ? 100 : 0, .boolian = chance.Chance(0.5)},
                .Seats = {Occupant::Person, chance.Chance(0.3) ? Occupant::Robot : Occupant::Person}};
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const DominoGameServer& server = ServerOf(driven);
        // Only the holder of the turn in an open game has a legal move.
        if (!server.Truth().Open || server.Truth().Holder() != player) return {};
        const DominoGame& game = server.Truth().Game;
        std::vector<std::string> plays;
        for (const std::string& tile : game.players[SeatOf(game, player)].tiles) {
            for (const char side : {'L', 'R'}) {
                // A tile that fits both ends is listed twice, once for each side.
                if (CanPlayTile(game.ends, {tile, side})) plays.push_back(tile + side);
            }
        }
        return plays.empty() ? AnyRecord() : Move(driven, player, driven.Chance.Pick(plays));
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const DominoGameServer& server = ServerOf(driven);
        const DominoGame& game = server.Truth().Game;
        const bool onTurn = server.Truth().Open && server.Truth().Holder() == member;
        for (int tries = 0; tries < 20; ++tries) {
            std::string play = driven.Chance.Pick(AllTiles()) + (driven.Chance.Chance(0.5) ? "L" : "R");
            // Now and then the text itself is malformed: too short, or with a side that is neither
            // L nor R.
            if (driven.Chance.Chance(0.1)) play = driven.Chance.Chance(0.5) ? "6" : "65X";
            const std::optional<Play> parsed = ParsePlay(play);
            const int seat = SeatOf(game, member);
            const bool held = parsed && seat >= 0 && std::ranges::count(game.players[seat].tiles, parsed->tile) > 0;
            // One reason is enough: out of turn, not held, or not fitting. The held test comes
            // before the fit test because it also rules out text that did not parse.
            if (!onTurn || !held || !CanPlayTile(game.ends, *parsed)) return Move(driven, member, play);
        }
        // All 20 tries happened to be legal.
        return {};
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        const DominoGameServer& server = ServerOf(driven);
        const DominoGame& game = server.Truth().Game;
        // The boneyard enters by its size only, so a change in its order would not show.
        std::string text = game.ends + Join(game.laid, ",") + std::to_string(game.boneyard.size()) +
                           (server.Truth().Open ? "open" : "shut");
        for (const DominoPlayer& player : game.players) {
            text += "|" + player.clientId + ":" + Join(player.tiles, ",") + ":" + std::to_string(player.score);
        }
        return text;
    }

private:
    static int SeatOf(const DominoGame& game, const std::string& player) {
        for (int i = 0; i < int(game.players.size()); ++i) {
            if (game.players[i].clientId == player) return i;
        }
        // IllegalMove checks for this, as a member may have no seat.
        return -1;
    }
    static AnyRecord Move(const DrivenGame& driven, const std::string& player, const std::string& play) {
        return Net_DominoMove{{driven.Session.room.Roomid, player, ClientAction::PlayTile, play}};
    }
};

}  // namespace pelmix::dominoes
