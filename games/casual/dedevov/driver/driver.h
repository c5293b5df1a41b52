// Dedevov as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/casual/dedevov/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::dedevov {

// Reads the server's true state, so it knows each card and call when it builds a move. Legal moves
// satisfy the checks of `Mark`, and illegal ones each break one of them.
class Driver : public KitDriver<DedevovServer, ServerEntry> {
public:
    // Random moves bring a result in more than a quarter of the seeds.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.25}; }
    TableSetup Setup(Random& chance) override {
        // `Next` leaves out its upper bound, so `numdast` runs from 5 to 16 and also tries values
        // outside 7-15, which fall back to the default speed. One person is certain; one to four
        // others join him.
        TableSetup setup{.Room = {.numdast = chance.Next(5, 17)}, .Seats = {Occupant::Person}};
        const int others = chance.Next(1, 5);
        for (int i = 0; i < others; ++i) setup.Seats.push_back(chance.Chance(0.4) ? Occupant::Robot : Occupant::Person);
        return setup;
    }

    // A called number on the player's card that is not marked yet.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const DedevovGame& game = StateOf(driven);
        const Paper* paper = PaperOf(game, player);
        // After a win the server drops markings, so there is no legal move left.
        if (!paper || !game.WinPlayer.IsNull()) return {};
        std::vector<int> open;
        for (int house = 0; house < Houses; ++house) {
            const int number = paper->Numbers[house];
            // The free house never gets in: its 0 is never called, and it is marked from the
            // start.
            if (std::ranges::count(game.SendedNumbers, number) && !std::ranges::count(paper->GetedHouse, house)) {
                open.push_back(house);
            }
        }
        if (open.empty()) return {};
        const int house = driven.Chance.Pick(open);
        return Move(game, player, paper->Numbers[house], house);
    }

    // A marked house, a called number sent with the wrong house, or a number not called.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const DedevovGame& game = StateOf(driven);
        const Paper* paper = PaperOf(game, member);
        // Without a card for `Mark` to find, any number and house will do.
        if (!paper) return Move(game, member, 1, 0);
        switch (driven.Chance.Next(0, 3)) {
            // The house does hold 0, but 0 is never among the called numbers.
            case 0: return Move(game, member, 0, FreeHouse);
            case 1:
                if (!game.SendedNumbers.empty()) {
                    const int number = driven.Chance.Pick(game.SendedNumbers);
                    for (int house = 0; house < Houses; ++house) {
                        // Numbers on a card are distinct, so this is house 0, or house 1 when
                        // house 0 holds the number.
                        if (paper->Numbers[house] != number) return Move(game, member, number, house);
                    }
                }
                // Before the first call there is no called number to misplace, so an uncalled one
                // is sent instead.
                [[fallthrough]];
            default:
                for (int house = 0; house < Houses; ++house) {
                    const int number = paper->Numbers[house];
                    if (number && !std::ranges::count(game.SendedNumbers, number))
                        return Move(game, member, number, house);
                }
                // With the whole card called, only a house outside it is sure to be refused.
                return Move(game, member, 0, -1);
        }
    }

    // The whole state as text, so a difference in any recorded field shows.
    std::string Fingerprint(const DrivenGame& driven) override { return WriteJson(StateOf(driven), Dialect::Plain); }

private:
    static const DedevovGame& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth().Game; }
    static AnyRecord Move(const DedevovGame& game, const std::string& player, int number, int house) {
        return Net_DebarnaMove{DedevovMove{player, game.RoomID, number, house}};
    }
};

}  // namespace pelmix::dedevov
