// How the server's messages reach players, spectators and overseers, and what each is told.
#include <algorithm>

#include "games/roles/shadowcouncil/server.h"
#include "protocol/game_types.h"

namespace pelmix::shadowcouncil {

// Lists the clients in their table order, the dead and those who left included. The seat is looked
// up in the room at each sending, not kept with the client.
std::vector<ClientInfoData> ShadowCouncilServer::CreateClientInfos() const {
    std::vector<ClientInfoData> infos;
    for (const Client& client : _game->clients) {
        const SessionUser* user = Host().Room().GetUserById(client.id);
        infos.push_back(
            {.id = client.id, .name = client.id, .isAlive = client.alive, .seatIndex = user ? user->SeatIndex : -1});
    }
    return infos;
}

// Fills in what does not depend on the action, from the game as it stands at the moment of
// sending. `clientId` must be set beforehand, because `isAlive` is the recipient's own state; an
// id that is no player's gets false.
void ShadowCouncilServer::Complete(ServerData& data) const {
    data.roomId = _game->roomId;
    data.allClients.clear();
    for (const Client& client : _game->clients) data.allClients.push_back(client.id);
    data.clientInfos = CreateClientInfos();
    const Client* recipient = Find(*_game, data.clientId);
    data.isAlive = recipient && recipient->alive;
}

// Robots are sent nothing. The send may end the game, so callers test Gone() before they touch
// `_game` again.
void ShadowCouncilServer::ClientCall(ServerData data) {
    if (Gone() || IsRobotId(data.clientId)) return;
    Complete(data);
    // Copied out first, since the move in the next statement may empty `data.clientId` before the
    // recipient list is built.
    const std::string recipient = data.clientId;
    Host().Send(Net_ShadowCouncil{.serverData = std::move(data)}, {recipient});
}

// Builds a new message for each watcher from chosen fields of `base`. The counts and the log come
// from the game instead, so whatever `base` holds in `deckCount`, `discardCount` or `gameLogs` is
// ignored here.
void ShadowCouncilServer::BroadcastToSpectators(const ServerData& base) {
    if (Gone()) return;
    UserIds recipients;
    for (const std::string& id : Host().Spectators()) {
        if (!IsRobotId(id)) AddIfMissing(recipients, id);
    }
    // Added to the same list, so somebody who is both spectator and overseer gets one copy, not
    // two.
    for (const std::string& id : _game->overseers) {
        if (!id.empty() && !IsRobotId(id)) AddIfMissing(recipients, id);
    }
    for (const std::string& id : recipients) {
        ServerData copy{.clientId = id,
                        .action = base.action,
                        .stringData = base.stringData,
                        .stringData2 = base.stringData2,
                        .stringData3 = base.stringData3,
                        .boolData = base.boolData,
                        .stringArray = base.stringArray,
                        .deckCount = DeckCount(),
                        .discardCount = DiscardCount(),
                        .voteData = base.voteData,
                        .gameLogs = _game->gameLogs};
        Complete(copy);
        // Has to follow Complete, which would write true for a living player found among the
        // recipients.
        copy.isAlive = false;
        Host().Send(Net_ShadowCouncil{.serverData = std::move(copy)}, {id});
        if (Gone()) return;
    }
}

// Sends one copy to each player and then to the watchers. `except` leaves out a player only;
// watchers still get theirs. `forSpectators` replaces `base` for the watchers when they are to be
// told something else than the players.
void ShadowCouncilServer::ToAll(const ServerData& base, const std::string& except,
                                const std::optional<ServerData>& forSpectators) {
    // A copy: a receiver who has gone may end the game and take the table with it.
    const std::vector<Client> clients = _game->clients;
    for (const Client& client : clients) {
        if (client.id == except) continue;
        ServerData data = base;
        data.clientId = client.id;
        ClientCall(std::move(data));
        if (Gone()) return;
    }
    BroadcastToSpectators(forSpectators.value_or(base));
}

// Differs from ClientCall in refusing an empty id and in reporting the recipient as not alive
// whatever Complete found.
void ShadowCouncilServer::SendToOverseer(ServerData data) {
    if (Gone() || data.clientId.empty() || IsRobotId(data.clientId)) return;
    Complete(data);
    data.isAlive = false;
    const std::string recipient = data.clientId;
    Host().Send(Net_ShadowCouncil{.serverData = std::move(data)}, {recipient});
}

// The role text is fixed, so it tells nothing about the roles dealt. Each send tests Gone()
// itself, which is why there is no test between the two.
void ShadowCouncilServer::SendOverseerWelcome(const std::string& overseer) {
    SendToOverseer({.clientId = overseer, .action = ServerAction::InitialData, .stringData = std::string("Liberal")});
    SendToOverseer({.clientId = overseer, .action = ServerAction::ModEnable});
}

// Works on the game passed in, not on `_game`, so that ShownOfHiddenTo can also run it on a game
// dealt otherwise. `president` must be a valid index; a negative `chancellor` means none and gives
// an empty text.
ServerData ShadowCouncilServer::GameDataOf(const Council& game, const std::string& id, bool withTeam) {
    ServerData data{.clientId = id,
                    .action = ServerAction::GameData,
                    .stringData = JoinCards(game.approvedRules),
                    .stringData2 = game.clients[game.president].id,
                    .stringData3 = game.chancellor >= 0 ? game.clients[game.chancellor].id : std::string(),
                    .boolData = game.veto,
                    .stringArray = DeadIds(game),
                    .deckCount = static_cast<int>(game.rulesPile.size()),
                    .discardCount = static_cast<int>(game.rejectedRules.size()),
                    .gameLogs = game.gameLogs};
    // Without the team `voteData` stays unset, which is not the same as an empty list.
    if (withTeam) data.voteData = FascistTeam(game);
    return data;
}

bool ShadowCouncilServer::SwapHandsHiddenFrom(Random& chance, const std::string& player) {
    return _game && DealOtherwise(*_game, player, chance);
}

// The empty id stands for a watcher, as it does in ShownOfHiddenTo.
bool ShadowCouncilServer::SwapHandsHiddenFromSpectators(Random& chance) {
    return _game && DealOtherwise(*_game, "", chance);
}

std::string ShadowCouncilServer::ShownOfHiddenTo(const std::string& viewer) const {
    if (!_game) return "";
    // A player who is also listed as a spectator is treated as a watcher here.
    const bool plays = Find(*_game, viewer) && !IsListed(Host().Spectators(), viewer);
    return ShownOfHiddenIn(*_game, plays ? viewer : std::string(), DealOtherwise,
                           [](const Council& game, const std::string& seen) -> AnyRecord {
                               // Looked up in the game handed to the lambda, because the role
                               // decides whether the team is shown and may differ in another deal.
                               const Client* player = Find(game, seen);
                               const bool withTeam = player && KnowsFascists(game, player->role);
                               return Net_ShadowCouncil{.serverData = GameDataOf(game, seen, withTeam)};
                           });
}

// Sends the whole state, then repeats the prompt of the open step if that step waits for this
// player. At most one prompt follows, and an id that is no player's gets nothing.
void ShadowCouncilServer::ForceUpdateClient(const std::string& id) {
    const Client* player = Find(*_game, id);
    if (!player) return;
    ClientCall(GameDataFor(id, KnowsFascists(*_game, player->role)));
    if (Gone()) return;
    const Council& game = *_game;
    const bool president = IsPresident(id);
    const bool holding = !game.rulesToChoose.empty();
    using enum GameStatus;
    // The president and the chancellor are both shown `rulesToChoose`, so the status decides whose
    // cards they are at the moment. An empty list means there is nothing to choose, and no prompt
    // is sent.
    if (game.gameStatus == RuleDisposal && president && holding) {
        ClientCall(
            {.clientId = id, .action = ServerAction::PresidentRules, .stringData = JoinCards(game.rulesToChoose)});
    } else if (game.gameStatus == RuleApproval && IsChancellor(id) && holding) {
        ClientCall({.clientId = id,
                    .action = ServerAction::ChancellorRules,
                    .stringData = JoinCards(game.rulesToChoose),
                    .boolData = game.veto});
    } else if (game.gameStatus == Execution && president) {
        ClientCall({.clientId = id,
                    .action = ServerAction::BoardActionExecute,
                    .stringData = std::string("الان میتونی یه بازیکن رو ترور/اعدام کنی! یه نفر رو انتخاب کن.")});
    } else if (game.gameStatus == Investigation && president) {
        // The same list that BoardActionInvestigate sends with its first prompt, so a repeated
        // prompt offers the same choice.
        std::vector<std::string> investigated;
        for (const Client& client : game.clients) {
            if (client.hasBeenInvestigated) investigated.push_back(client.id);
        }
        ClientCall({.clientId = id,
                    .action = ServerAction::BoardActionInvestigate,
                    .stringData = std::string("الان میتونی هویت یه بازیکن رو بررسی کنی! یه نفر رو انتخاب کن."),
                    .stringArray = investigated});
    } else if (game.gameStatus == NextCandidateSelection && president) {
        ClientCall({.clientId = id,
                    .action = ServerAction::BoardActionSelectNextPresident,
                    .stringData = std::string("الان میتونی رئیسجمهور بعدی رو انتخاب کنی! یه نفر رو انتخاب کن.")});
    }
}

// The entry goes to the whole table, watchers included, so `detail` must not give away a hidden
// role or party. Players receive only the new entry. Callers test Gone() afterwards.
void ShadowCouncilServer::AddGameLog(const std::string& type, const Text& actor, const Text& target,
                                     const std::string& detail) {
    GameLogEntry entry{
        .turn = _game->currentTurn, .action_type = type, .actor_id = actor, .target_id = target, .details = detail};
    _game->gameLogs.push_back(entry);
    ServerData update{.action = ServerAction::GameLogUpdate, .gameLogs = {entry}};
    const std::vector<Client> clients = _game->clients;
    for (const Client& client : clients) {
        ServerData data = update;
        data.clientId = client.id;
        ClientCall(std::move(data));
        if (Gone()) return;
    }
    // Spectators are sent the whole log with every copy.
    BroadcastToSpectators({.action = ServerAction::GameLogUpdate});
}

// The talk events share one action and are told apart by the name in `stringData`. The queue
// travels with each of them, so change the queue before calling this.
void ShadowCouncilServer::BroadcastTalkPhaseEvent(TalkPhaseEvent event, const std::string& target, float seconds) {
    ToAll({.action = ServerAction::TalkPhaseStarted,
           .stringData = EnumName(event),
           .stringData2 = target,
           .stringData3 = WholeSeconds(seconds),
           .stringArray = _game->_talkPhase.GetQueueSnapshot()});
}

// Goes to the asker alone. The reason takes the field in which other talk events carry the player
// concerned.
void ShadowCouncilServer::Deny(const std::string& id, const std::string& reason) {
    ClientCall({.clientId = id,
                .action = ServerAction::TalkPhaseStarted,
                .stringData = EnumName(TalkPhaseEvent::RequestDenied),
                .stringData2 = reason,
                .stringData3 = std::string("0"),
                .stringArray = _game->_talkPhase.GetQueueSnapshot()});
}

// Uses the action of the talk events too, with the prefix telling it apart. `stringData3` has two
// uses: with `extra` above 0 it holds the seconds, with `extra` 0 the sender.
void ShadowCouncilServer::BroadcastModeratorEvent(const std::string& name, const std::string& target, float extra,
                                                  const std::string& sender) {
    ToAll({.action = ServerAction::TalkPhaseStarted,
           .stringData = "ModeratorAction:" + name,
           .stringData2 = target,
           .stringData3 = extra > 0 ? WholeSeconds(extra) : sender,
           .stringArray = _game->_talkPhase.GetQueueSnapshot()});
}

}  // namespace pelmix::shadowcouncil
