// Coup as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/bluffing/coup/rules.h"
#include "games/bluffing/coup/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::coup {

// Chooses random requests from the server's full truth, hidden hands included. The move methods
// read the game and build a message without changing the game, and an empty record means that the
// player has no move to make just now. The conditions mirror those of CoupPlay, so a change to the
// rules there needs a matching change here.
class Driver : public KitDriver<CoupServer, ServerEntry> {
public:
    // Random moves bring a result in more than a quarter of the seeds.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.25}; }
    TableSetup Setup(Random& chance) override {
        // The flags stand in the order that Settings::Of reads: factions, inspector, bomb. Each is
        // on in about half of the games.
        TableSetup setup{.Room = {.BoolianList = {chance.Chance(0.5), chance.Chance(0.5), chance.Chance(0.5)}}};
        const int seats = chance.Next(2, 7);
        for (int seat = 0; seat < seats; ++seat) {
            // Seat 0 is a person in every set-up; each further seat is a robot with a chance of
            // 0.3.
            setup.Seats.push_back(seat > 0 && chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
        }
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const CoupServer& server = ServerOf(driven);
        const CoupGame& game = server.Truth().Game;
        const CoupPlayer* me = FindPlayer(game, player);
        // Strangers to the game, players who are out and finished games get no move.
        if (!me || !me->Alive || game.EndGame) return {};
        Random& chance = driven.Chance;
        switch (game.State) {
            case GameState::Normal: return game.Nobat == player ? TurnAction(game, *me, chance) : AnyRecord();
            case GameState::WaitForConfirm: return Response(game, *me, chance);
            case GameState::WaitForSelectDestroyedCard:
                // The debtor is named outside the game record, in Owing, which is also what
                // DestroyCard checks. AskForCard skips empty hands, so there is a card to pick.
                if (server.Truth().Owing != player) return {};
                return Make(game, player, RequestType::DestroyCard, "", chance.Next(int(me->Cards.size())));
            case GameState::WaitForSelectCards: {
                if (game.ActivePlayer != player) return {};
                // The pool is the hand together with the offered cards, shuffled and cut back to
                // the size of the hand. Two cards held and two offered make four, of which two are
                // kept.
                Cards pool = me->Cards;
                pool.insert(pool.end(), game.ServerSendedCards.begin(), game.ServerSendedCards.end());
                // Walks from the end, swapping each place with a random one at or before it. For
                // four cards i runs 4, 3, 2, and the first place needs no swap of its own.
                for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[chance.Next(int(i))]);
                pool.resize(me->Cards.size());
                return Make(game, player, RequestType::SelectChangedCard, "", 0, pool);
            }
            case GameState::WaitForSelectCardToSendBazras:
                // AskToShow passes over a target without cards, so the random index has a card to
                // land on.
                if (game.TargetPlayer != player) return {};
                return Make(game, player, RequestType::SelectSendedToBazrasCard, "",
                            chance.Next(int(me->Cards.size())));
            case GameState::WaitForBazras:
                return game.ActivePlayer == player ? Make(game, player, RequestType::BazrasReply, "Ok") : AnyRecord();
            default: return {};
        }
    }

    // Each request is picked to be refused in the present state. Where the usual choice would
    // happen to be legal, another request or an empty record takes its place.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const CoupServer& server = ServerOf(driven);
        const CoupGame& game = server.Truth().Game;
        switch (driven.Chance.Next(5)) {
            // Position 9 lies beyond the hand, so DestroyCard refuses it even from the player who
            // owes a card.
            case 0: return Make(game, member, RequestType::DestroyCard, "", 9);
            case 1:
                // Confirm is turned away when no window is open or nobody has claimed. In an open
                // window it could be a proper answer, so nothing is sent.
                if (game.State != GameState::WaitForConfirm || game.ActivePlayer.empty())
                    return Make(game, member, RequestType::Confirm);
                return {};
            case 2:
                // Tax is wrong out of turn. On the member's own turn it would be legal, so he aims
                // a coup at himself instead.
                if (game.State != GameState::Normal || game.Nobat != member)
                    return Make(game, member, RequestType::Tax);
                return Make(game, member, RequestType::Coup, member);
            case 3: return Make(game, member, RequestType::SelectChangedCard, "", 0, {"X", "X"});
            default:
                if (game.State != GameState::WaitForConfirm || game.ActivePlayer.empty())
                    return Make(game, member, RequestType::Challenge);
                // An open window does not wait for a new action, and the member names himself as
                // the target besides.
                return Make(game, member, RequestType::Ransom, member);
        }
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        // Owing is appended because it lies outside the game record; without it, two tables that
        // differ only in who owes a card would look alike.
        return WriteJson(ServerOf(driven).Truth().Game, Dialect::Plain) + ServerOf(driven).Truth().Owing;
    }

    bool Redeals() const override { return true; }

private:
    // Fields that a request does not use keep their defaults: no target, card 0 and no selection.
    static AnyRecord Make(const CoupGame& game, const std::string& player, RequestType request,
                          const std::string& target = "", int card = 0, Cards selected = {}) {
        Net_CoupGameData data;
        data.clientData = {.Name = player,
                           .RoomID = game.RoomID,
                           .Request = request,
                           .TargetPlayer = target,
                           .SelectedCard = std::move(selected),
                           .CardID = card};
        return data;
    }

    // Asks the same IsValidTarget that the game applies, for this very request, since the answer
    // may differ between actions. An empty string means that nobody qualifies.
    static std::string AnyTarget(const CoupGame& game, const CoupPlayer& me, RequestType request, Random& chance) {
        std::vector<std::string> targets;
        for (const CoupPlayer& p : game.Players) {
            if (IsValidTarget(game, me.Name, p.Name, request)) targets.push_back(p.Name);
        }
        return targets.empty() ? "" : chance.Pick(targets);
    }

    static AnyRecord TurnAction(const CoupGame& game, const CoupPlayer& me, Random& chance) {
        std::vector<RequestType> options = {RequestType::Encome, RequestType::ForeignAid, RequestType::Tax,
                                            RequestType::Ransom, RequestType::ChangeCard};
        // Costly actions are offered only to those who can pay: 3 coins for an assault, 7 for a
        // coup, 5 for the bomb, 2 for changing another's faction.
        if (me.Coin >= 3) options.push_back(RequestType::Assault);
        // Entered three times to make it likelier. With 7 coins and no room options the list has 5
        // + 1 + 3 = 9 entries, so a coup comes up in 3 of 9 picks.
        if (me.Coin >= 7) options.insert(options.end(), 3, RequestType::Coup);
        if (game.Bazras) options.push_back(RequestType::Bazras);
        if (game.Anarshist && me.Coin >= 5) options.push_back(RequestType::Anarshist);
        if (game.Plus) options.push_back(RequestType::ChangeMyFaction);
        if (game.Plus && me.Coin >= 2) options.push_back(RequestType::ChangeOtherFactions);
        const RequestType request = chance.Pick(options);
        const bool targeted = request == RequestType::Ransom || request == RequestType::Assault ||
                              request == RequestType::Coup || request == RequestType::Bazras ||
                              request == RequestType::Anarshist || request == RequestType::ChangeOtherFactions;
        if (!targeted) return Make(game, me.Name, request);
        const std::string target = AnyTarget(game, me, request, chance);
        // When no one can be targeted, the player falls back on an action that needs no target, so
        // that his turn still moves on.
        return target.empty() ? Make(game, me.Name, RequestType::Encome) : Make(game, me.Name, request, target);
    }

    static AnyRecord Response(const CoupGame& game, const CoupPlayer& me, Random& chance) {
        // A wait without a claimer takes no answers; Confirm and Challenge both ignore requests
        // then.
        if (game.ActivePlayer.empty()) return {};
        // The same test as in Confirm: the last name in the list holds the bomb until he claims to
        // pass it on or defuse it.
        const bool holdsBomb = BombIsLive(game) && game.AnarshistUsedPlayers.back() == me.Name &&
                               game.UsedRole2 != "TransferBomb" && game.UsedRole2 != "NeutralizeBomb";
        // A holder defuses in about a quarter of the cases and passes the bomb on in another
        // quarter. If everyone living has held it, he goes on to the ordinary answers.
        if (holdsBomb && chance.Chance(0.5)) {
            if (chance.Chance(0.5)) return Make(game, me.Name, RequestType::NeutralizeBomb);
            std::vector<std::string> targets;
            for (const CoupPlayer& p : game.Players) {
                if (p.Alive && p.Name != me.Name &&
                    std::ranges::find(game.AnarshistUsedPlayers, p.Name) == game.AnarshistUsedPlayers.end())
                    targets.push_back(p.Name);
            }
            if (!targets.empty()) return Make(game, me.Name, RequestType::TransferBomb, chance.Pick(targets));
        }
        // The claimer and those who have confirmed stay silent. The holder is excepted, because
        // his confirmation sets the bomb off even when he has confirmed before.
        if (me.Name == game.ActivePlayer || me.Confirm)
            return holdsBomb ? Make(game, me.Name, RequestType::Confirm) : AnyRecord();
        if (chance.Chance(0.2)) return Make(game, me.Name, RequestType::Challenge);
        // Only a first claim is blocked, not a block. For a claim that can be blocked, 0.2 of the
        // answers are challenges, 0.8 x 0.3 = 0.24 are blocks and the remaining 0.56 confirm.
        if (game.UsedRole2.empty() && chance.Chance(0.3)) {
            if (game.UsedRole1 == "Assault") return Make(game, me.Name, RequestType::HaveB);
            if (game.UsedRole1 == "ForeignAid") return Make(game, me.Name, RequestType::HaveD);
            if (game.UsedRole1 == "Ransom")
                return Make(game, me.Name, chance.Chance(0.5) ? RequestType::HaveF : RequestType::HaveS);
        }
        return Make(game, me.Name, RequestType::Confirm);
    }
};

}  // namespace pelmix::coup
