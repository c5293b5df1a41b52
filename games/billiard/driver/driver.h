// Billiard as the random-play harness plays it.
#pragma once

#include <algorithm>
#include <cmath>

#include "games/billiard/server.h"
#include "games/kit/testing/kit_driver.h"
#include "server/rooms/active_room_session.h"

namespace pelmix::billiard {

// Reads the server's true state to choose each message, so a move fits the turn state of that
// moment; an empty record means no move.
class Driver : public KitDriver<BilliardServer, ServerEntry> {
public:
    TableSetup Setup(Random& chance) override {
        // Players strike a few times and then let their time run out, so that every game comes to an end soon.
        _strikesBeforeIdling = chance.Next(0, 9);
        // Both flags come up together in about 9 of 100 rooms, and `Settings::Of` then keeps
        // points and drops pro mode.
        TableSetup setup{
            .Room = {.IntList = {chance.Next(10, 61)}, .BoolianList = {chance.Chance(0.3), chance.Chance(0.3)}}};
        setup.Seats = {Occupant::Person, chance.Chance(0.3) ? Occupant::Robot : Occupant::Person};
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const auto& server = ServerOf(driven);
        const Match& match = server.Truth().Game;
        // The strike limit counts both players' strikes together and stops calls too: with a limit
        // of 3, a call due once `Strikes` reads 3 is left to the turn timer.
        if (server.Ended() || match.Current().Id != player || match.Strikes >= _strikesBeforeIdling) return {};
        Random& chance = driven.Chance;
        switch (match.Current().TurnState) {
            case BilliardTurnState::ReadyToStrike: {
                // With the cue ball in hand, where it lies may not be a permitted spot, so one is
                // looked up.
                const Vector2 cue = match.TurnBallInHand ? LegalCueSpot(match, (*server.Truth().Physics))
                                                         : (*server.Truth().Physics).CueBall->Position();
                client_action::Strike strike = RandomStrike(chance, cue);
                strike.StrikePower = static_cast<float>(chance.NextDouble(0.05, 0.6));
                return Message(driven, player, BilliardClientAction::Strike, ActionText(strike));
            }
            case BilliardTurnState::SelectingPocket:
                // One turn state serves two kinds of call; this flag tells the eight ball's pocket
                // from pro mode's ball and pocket.
                if (match.PocketSelectionActive) {
                    return Message(driven, player, BilliardClientAction::SelectPocket,
                                   ActionText(client_action::SelectPocket{chance.Next(PocketCount)}));
                }
                if (const auto call = FallbackProModeSelection(match, (*server.Truth().Physics)))
                    return Message(driven, player, BilliardClientAction::SubmitProModeSelection, ActionText(*call));
                return {};
            default: return {};
        }
    }

    // A member on turn has the right to act, so the content itself must be bad; off turn, ordinary
    // values do, as the sender is wrong. The strike update sends its huge number in both cases.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const Match& match = ServerOf(driven).Truth().Game;
        Random& chance = driven.Chance;
        const bool onTurn = match.Current().Id == member;
        switch (chance.Next(4)) {
            case 0:
                // NaN makes every ordered comparison false, so it tests more than an angle that is
                // merely too large.
                return Message(driven, member, BilliardClientAction::Strike,
                               ActionText(client_action::Strike{{}, onTurn ? NAN : 90.0f, 0.5f, {}, {}}));
            case 1:
                // Pockets count from 0, so 6 lies one past the last of a table's six.
                return Message(driven, member, BilliardClientAction::SelectPocket,
                               ActionText(client_action::SelectPocket{match.PocketSelectionActive && onTurn ? 6 : 1}));
            case 2:
                return Message(driven, member, BilliardClientAction::StrikeUpdate,
                               ActionText(client_action::StrikeUpdate{90, 1e30f, 0, 0, 0}));
            default:
                return Message(driven, member, BilliardClientAction::SubmitProModeSelection,
                               ActionText(client_action::SubmitProModeSelection{onTurn ? 15 : 3, 0}));
        }
    }

    // Sums up the state as text; -1 stands for no chosen pocket, to keep it apart from pocket 0.
    std::string Fingerprint(const DrivenGame& driven) override {
        const auto& server = ServerOf(driven);
        const Match& match = server.Truth().Game;
        std::string text = fmt::format("{} {} {} {} {} {} {}|", match.CurrentTurn, match.Strikes, match.Foul,
                                       static_cast<int>(match.Current().TurnState), match.Clients[0].ConsecutiveMisses,
                                       match.Clients[1].ConsecutiveMisses, match.SelectedPocketIndex.value_or(-1));
        // After the end the text stops at the bar and the table is not read.
        if (server.Ended()) return text;
        for (const BallData& ball : BallsOf((*server.Truth().Physics))) text += ball.Position.ToString() + ";";
        return text + (*server.Truth().Physics).CueBall->Position().ToString();
    }

private:
    static AnyRecord Message(const DrivenGame& driven, const std::string& sender, BilliardClientAction action,
                             std::string text) {
        return Net_BilliardData{.ClientMessage =
                                    BilliardClientMessage{sender, driven.Session.room.Roomid, action, std::move(text)}};
    }

    // Drawn anew by each `Setup`; at the initial 0 `LegalMove` offers nothing.
    int _strikesBeforeIdling = 0;
};

}  // namespace pelmix::billiard
