// Dots as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/board/dots/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::dots {

// Legal moves come from the game's own line chooser; illegal ones are each built to fail one known
// check of the server.
class Driver : public KitDriver<DotsServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    // Sizes are drawn from 0 up, so rooms under the smallest grid occur too and go through the
    // clamp.
    TableSetup Setup(Random& chance) override {
        TableSetup setup{.Room = {.numdast = chance.Next(0, 7)}, .Seats = {Occupant::Person}};
        const int others = chance.Next(1, MaxPlayers);
        for (int i = 0; i < others; ++i) setup.Seats.push_back(chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
        return setup;
    }

    // An empty record means that this player has no move now. Level 0 gives careless play and
    // higher levels take boxes, so the games vary.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const Net_DotGameMsg_Server& game = StateOf(driven);
        if (game.nobat != player || game.endGame) return {};
        const std::optional<Line> line = ArtificialIntelligence(game, driven.Chance.Next(0, 3), driven.Chance);
        return line ? Move(game, player, *line) : AnyRecord();
    }

    // Out of turn, even a free line must be refused. The turn holder instead repeats a drawn line
    // with its ends swapped, which is the same line, or tries a diagonal.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const Net_DotGameMsg_Server& game = StateOf(driven);
        if (member != game.nobat) {
            const std::vector<Line> free = FreeLines(game);
            return free.empty() ? AnyRecord() : Move(game, member, driven.Chance.Pick(free));
        }
        if (!game.lines.empty() && driven.Chance.Chance(0.5)) {
            const DotLine& drawn = driven.Chance.Pick(game.lines);
            return Move(game, member, {drawn.point_2, drawn.point_1});
        }
        // With 5 dots across, dot 0 is joined to 6: a gap of 6, where only 1 and 5 can be valid.
        const int across = game.squaresNum + 1;
        const int dot = driven.Chance.Next(0, across * across - across - 1);
        return Move(game, member, {dot, dot + across + 1});  // a diagonal
    }

    std::string Fingerprint(const DrivenGame& driven) override { return WriteJson(StateOf(driven), Dialect::Plain); }

private:
    static const Net_DotGameMsg_Server& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth(); }
    static AnyRecord Move(const Net_DotGameMsg_Server& game, const std::string& player, const Line& line) {
        return Net_DotGameMsg_Client{player, game.roomId, player, {line[0], line[1]}};
    }
};

}  // namespace pelmix::dots
