// AirSoccer as the random-play harness plays it.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "games/board/airsoccer/server.h"
#include "testing/games/random_play.h"

namespace pelmix::airsoccer {

class Driver : public GameDriver {
public:
    // A robot tries one strike here: the harness's clock stands still while it thinks.
    GameServerEntry Entry() const override { return ServerEntry({.RobotStepAllowance = 1}); }

    // Players strike a few times and then vote to cancel, so that games without robots end soon; a robot's game ends
    // with a goal, which its search finds.
    TableSetup Setup(Random& chance) override {
        _strikesBeforeVoting = chance.Next(1, 5);
        TableSetup setup{.Room = {.numdast = chance.Chance(0.9) ? 1 : 2}};
        if (chance.Chance(0.5)) setup.Room.IntList = {chance.Next(1, 3), chance.Next(0, 3)};
        const int players = chance.Chance(0.3) ? 4 : 2;
        const bool robot = players == 2 && chance.Chance(0.1);
        // Nothing ends a game whose players all let their time run out, so the first of them always plays.
        setup.Seats = {Occupant::SteadyPerson};
        for (int seat = 1; seat < players; ++seat) setup.Seats.push_back(robot ? Occupant::Robot : Occupant::Person);
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const AirSoccerServer& server = ServerOf(driven);
        if (server.Ended() || server.Truth().Playing) return {};
        const Match& match = server.Truth().Game;
        const int index = PlayerOf(match, player);
        if (index < 0) return {};
        Random& chance = driven.Chance;
        const Player& me = match.Clients[index];
        if (_strikes >= _strikesBeforeVoting && _voters.insert(player).second) {
            return Net_UpdateRoom{.ActionType = RoomActionType::RequestCancel,
                                  .Profile = {.UserId = player},
                                  .roomid = driven.Session.room.Roomid};
        }
        if (me.State == TurnState::ChoosingFormation && me.SelectedFormation == -1) {
            return Carrier(driven, player, AirSoccerClientAction::UpdateFormations, 0, 0, chance.Next(FormationCount));
        }
        if (match.ClientTurn != index || me.State != TurnState::MayStrike) return {};
        ++_strikes;
        return AimedStrike(driven, me);
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const AirSoccerServer& server = ServerOf(driven);
        if (server.Ended()) return {};
        const Match& match = server.Truth().Game;
        const int index = PlayerOf(match, member);
        Random& chance = driven.Chance;
        const bool onTurn =
            index >= 0 && match.ClientTurn == index && match.Clients[index].State == TurnState::MayStrike;
        const int own = index >= 0 ? match.Clients[index].Team * DiscsPerTeam : 0;
        switch (chance.Next(5)) {
            case 0: return Carrier(driven, member, AirSoccerClientAction::UpdateFormations, 0, 0, 7);
            case 1: return Carrier(driven, member, AirSoccerClientAction::Strike, 0, 0.1f, 12);
            case 2:
                return Carrier(driven, member, AirSoccerClientAction::Strike, 0, 0.1f,
                               (own + DiscsPerTeam) % DiscCount);
            case 3: return Carrier(driven, member, AirSoccerClientAction::Strike, NAN, 0.1f, own);
            default:
                // In turn this one is fine; out of turn, or by a spectator, it is refused.
                if (onTurn) return Carrier(driven, member, AirSoccerClientAction::Strike, 10, NAN, own);
                return Carrier(driven, member, AirSoccerClientAction::Strike, 10, 1000, own);
        }
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        const AirSoccerServer& server = ServerOf(driven);
        const Match& match = server.Truth().Game;
        std::string text = fmt::format("{} {} {}:{} {}|", match.ClientTurn, match.PassesThisTurn, match.Scores[0],
                                       match.Scores[1], server.Truth().Playing.has_value());
        for (const Player& p : match.Clients) {
            text += fmt::format("{} {} {} ", static_cast<int>(p.State), p.SelectedFormation, p.ShootsThisTurn);
        }
        if (server.Ended()) return text;
        for (const Coin& disc : server.Truth().Pitch->Defenders()) text += disc.Body->Position.ToString() + ";";
        return text + server.Truth().Pitch->Ball().Body->Position.ToString();
    }

private:
    int _strikesBeforeVoting = 0;
    int _strikes = 0;
    std::set<std::string> _voters;

    static const AirSoccerServer& ServerOf(const DrivenGame& driven) {
        return static_cast<const AirSoccerServer&>(driven.Server);
    }

    static AnyRecord Carrier(const DrivenGame& driven, const std::string& sender, AirSoccerClientAction action,
                             float angle, float power, int index) {
        return Net_AirSoccerData{.clientData = {.RoomId = driven.Session.room.Roomid,
                                                .ClientId = sender,
                                                .ClientAction = action,
                                                .StrikeAngle = angle,
                                                .StrikePower = power,
                                                .strikerIndex = index}};
    }

    // Mostly a disc of his side that can cut the ball straight at the middle of the goal he attacks, the one whose
    // cut is the thinnest, so that games come to an end; now and then anything.
    static AnyRecord AimedStrike(const DrivenGame& driven, const Player& me) {
        Random& chance = driven.Chance;
        const Field& field = *ServerOf(driven).Truth().Pitch;
        const float ballX = field.Ball().Body->Position.X.ToFloat(), ballY = field.Ball().Body->Position.Y.ToFloat();
        const float goalY = me.Team == 0 ? 5.0f : -5.0f;
        const float toGoal = std::hypot(-ballX, goalY - ballY);
        const float ux = -ballX / toGoal, uy = (goalY - ballY) / toGoal;
        // Where the disc's centre must be as it touches the ball.
        const float contactX = ballX - 0.4925f * ux, contactY = ballY - 0.4925f * uy;
        int best = me.Team * DiscsPerTeam + chance.Next(DiscsPerTeam);
        float bestCut = -2, bestAngle = static_cast<float>(chance.NextDouble(-180, 180));
        for (int disc = me.Team * DiscsPerTeam; disc < (me.Team + 1) * DiscsPerTeam; ++disc) {
            const float ax = contactX - field.Defenders()[disc].Body->Position.X.ToFloat();
            const float ay = contactY - field.Defenders()[disc].Body->Position.Y.ToFloat();
            const float length = std::hypot(ax, ay);
            if (length < 0.01f) continue;
            const float cut = (ax * ux + ay * uy) / length;
            if (cut > bestCut) {
                best = disc;
                bestCut = cut;
                bestAngle = std::atan2(-ax, ay) * 57.29578f;
            }
        }
        if (chance.Chance(0.25)) {
            best = me.Team * DiscsPerTeam + chance.Next(DiscsPerTeam);
            bestAngle = static_cast<float>(chance.NextDouble(-180, 180));
        }
        const float clientAngle = bestAngle - (me.Team == 1 ? 180.0f : 0.0f);
        return Carrier(driven, me.ClientId, AirSoccerClientAction::Strike, clientAngle,
                       static_cast<float>(chance.NextDouble(0.14, 0.2)), best);
    }
};

}  // namespace pelmix::airsoccer
