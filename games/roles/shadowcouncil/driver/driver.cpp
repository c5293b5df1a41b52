/*
 * Plays the part of the people at a ShadowCouncil table, so that a game can be run without them,
 * and checks what the server sends them. Setup fills the seats; LegalMove and IllegalMove then
 * read the server's current state and answer with one request for the person asked about, or with
 * an empty record when he does nothing this time. Fingerprint and FindLeak only look: one writes
 * the state as text, the other judges a message against the state. Every random choice is drawn
 * from the Random that is handed in.
 */
#include "games/roles/shadowcouncil/driver/driver.h"

#include "platform/json/json.h"

namespace pelmix::shadowcouncil {
namespace {

// Wraps one request as a client would send it. Mind the order: the flag stands before the second
// and third strings, so a call that needs those must give the flag too.
AnyRecord Make(const Council& game, const std::string& sender, ClientAction action, std::string argument = "",
               bool flag = false, std::string second = "", std::string third = "") {
    return Net_ShadowCouncil{.clientData = ClientData{.roomId = game.roomId,
                                                      .clientId = sender,
                                                      .action = action,
                                                      .stringData = std::move(argument),
                                                      .stringData2 = std::move(second),
                                                      .stringData3 = std::move(third),
                                                      .boolData = flag}};
}

// Leaves out `except`, the one who chooses, so that a president never names himself.
std::vector<std::string> Living(const Council& game, const std::string& except) {
    std::vector<std::string> ids;
    for (const Client& client : game.clients) {
        if (client.alive && client.id != except) ids.push_back(client.id);
    }
    return ids;
}

AnyRecord Overseer(const ShadowCouncilServer& server, const std::string& me, Random& chance) {
    const Council& game = server.State();
    // While the game is paused LegalMove gives the players nothing to do, so Resume is the only
    // move offered. Its chance is far higher than that of a command in play, which keeps pauses
    // short.
    if (server.IsPaused())
        return chance.Chance(0.3) ? Make(game, me, ClientAction::ModeratorAction, "Resume") : AnyRecord();
    if (!chance.Chance(0.02)) return {};
    // Any player may be drawn, dead ones too, and the target is sent even with commands such as
    // Pause.
    const std::string target = chance.Pick(game.clients).id;
    const std::vector<std::string> commands = {"Pause", "Mute", "Unmute", "Kill", "Revive", "AddTime", "Roles", "Kick"};
    const std::string command = chance.Pick(commands);
    // Only AddTime carries an amount, in the third string.
    return Make(game, me, ClientAction::ModeratorAction, command, false, target,
                command == "AddTime" ? std::to_string(chance.Next(5, 30)) : "");
}

AnyRecord Talk(const Council& game, const Client& me, Random& chance) {
    const TalkPhaseManager& talk = game._talkPhase;
    // A player is speaking, waiting or neither, and each state has its own move. With a chance of
    // 0.3 a speaker gives up the floor after three or four calls on average.
    if (talk.IsCurrentSpeaker(me.id))
        return chance.Chance(0.3) ? Make(game, me.id, ClientAction::EndTalkTurn) : AnyRecord();
    if (IsListed(talk.GetQueueSnapshot(), me.id))
        return chance.Chance(0.05) ? Make(game, me.id, ClientAction::CancelTalkTurn) : AnyRecord();
    return chance.Chance(0.1) ? Make(game, me.id, ClientAction::RequestTalkTurn) : AnyRecord();
}

// Answers for the step the game is in, and only for the one whose turn it is; anybody else gets an
// empty record.
AnyRecord PlayersChoice(const Council& game, const Client& me, Random& chance) {
    const bool president = IndexOf(game, me.id) == game.president;
    // A negative index means that there is no chancellor.
    const bool chancellor = game.chancellor >= 0 && IndexOf(game, me.id) == game.chancellor;
    // Cards are named by their index in the hand: with three cards the choice is 0, 1 or 2. An
    // empty hand has none, so the steps below test for it before they draw.
    const int hand = static_cast<int>(game.rulesToChoose.size());
    using enum GameStatus;
    switch (game.gameStatus) {
        case TalkPhase: return Talk(game, me, chance);
        case ChancellorSelection: {
            if (!president) return {};
            std::vector<std::string> eligible;
            for (int i = 0; i < static_cast<int>(game.clients.size()); ++i) {
                // The rule is asked by seat index, but the request carries the player's id.
                if (MayNominate(game, i)) eligible.push_back(game.clients[i].id);
            }
            if (eligible.empty()) return {};
            return Make(game, me.id, ClientAction::SelectChancellor, chance.Pick(eligible));
        }
        case ChancellorConfirmation:
            return president ? Make(game, me.id, ClientAction::ConfirmChancellor, "", chance.Chance(0.8)) : AnyRecord();
        // Once his vote is in, a player is not asked again.
        case Voting: return me.vote ? AnyRecord() : Make(game, me.id, ClientAction::Vote, "", chance.Chance(0.6));
        case RuleDisposal:
            if (!president || hand == 0) return {};
            return Make(game, me.id, ClientAction::DisposeRule, std::to_string(chance.Next(hand)));
        case RuleApproval:
            // A requested veto is the president's to answer, and the chancellor waits until then;
            // hence this test comes before the chancellor's own.
            if (president && game.vetoRequested)
                return Make(game, me.id, ClientAction::VetoResponse, "", chance.Chance(0.5));
            if (!chancellor || hand == 0 || game.vetoRequested) return {};
            // Without the check of vetoUsedThisRound a chancellor could ask again in the same
            // round. When he does not ask, he approves a card in this same call.
            if (game.veto && !game.vetoUsedThisRound && chance.Chance(0.3))
                return Make(game, me.id, ClientAction::VetoRequest);
            return Make(game, me.id, ClientAction::ApproveRule, std::to_string(chance.Next(hand)));
        case Execution:
            return president ? Make(game, me.id, ClientAction::Execute, chance.Pick(Living(game, me.id))) : AnyRecord();
        case Investigation: {
            if (!president) return {};
            std::vector<std::string> candidates;
            for (const Client& client : game.clients) {
                // A player already investigated is left out, so the list can run empty and the
                // president then sends nothing.
                if (client.alive && client.id != me.id && !client.hasBeenInvestigated) candidates.push_back(client.id);
            }
            return candidates.empty() ? AnyRecord()
                                      : Make(game, me.id, ClientAction::Investigate, chance.Pick(candidates));
        }
        case NextCandidateSelection:
            return president ? Make(game, me.id, ClientAction::SelectPresident, chance.Pick(Living(game, me.id)))
                             : AnyRecord();
        // The other steps ask nothing of a player.
        default: return {};
    }
}

}  // namespace

TableSetup Driver::Setup(Random& chance) {
    TableSetup setup;
    setup.Seats.push_back(Occupant::Person);
    // The second overseer's seat is filled half of the time, but it is always added, since the
    // players' seats come after both.
    setup.Seats.push_back(chance.Chance(0.5) ? Occupant::Person : Occupant::Nobody);
    // The upper bound itself is not drawn, so the + 1 lets a table of MostPlayers come up.
    const int players = chance.Next(FewestPlayers, MostPlayers + 1);
    for (int seat = 0; seat < players; ++seat) {
        // Each seat is drawn by itself, so a table may have no robot or several.
        setup.Seats.push_back(chance.Chance(0.2) ? Occupant::Robot : Occupant::Person);
    }
    return setup;
}

AnyRecord Driver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const ShadowCouncilServer& server = ServerOf(driven);
    const Council& game = server.State();
    Random& chance = driven.Chance;
    if (game.gameStatus == GameStatus::Ended) return {};
    // Overseers are served before the test for a pause below, because they are the ones who can
    // end it.
    if (IsListed(game.overseers, player)) return Overseer(server, player, chance);
    const Client* me = Find(game, player);
    // The dead, those who have left and those who do not play make no move.
    if (!me || !me->alive || me->ExitInGame || server.IsPaused()) return {};
    // Small talk comes first: about 2 calls in 100 send an emoji and 1 asks for the game's data,
    // which leaves some 97 for the step itself.
    if (chance.Chance(0.02)) return Make(game, player, ClientAction::Emojie, std::to_string(chance.Next(EmojiCount)));
    if (chance.Chance(0.01)) return Make(game, player, ClientAction::GameDataRequest);
    return PlayersChoice(game, *me, chance);
}

// Draws one of seven kinds of request that the rules should refuse. Where the drawn kind could be
// lawful at this moment, it returns an empty record instead of drawing again.
AnyRecord Driver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const ShadowCouncilServer& server = ServerOf(driven);
    const Council& game = server.State();
    Random& chance = driven.Chance;
    const Client* me = Find(game, member);
    // `me` is null for a member who does not play, such as an overseer, and has to be tested
    // first.
    const bool president = me && IndexOf(game, member) == game.president;
    switch (chance.Next(7)) {
        case 0:
            return Make(game, member, ClientAction::ConvertRole,
                        chance.Pick(std::vector<std::string>{"Fascist", "Overlord", "Liberal"}));
        case 1: return Make(game, member, static_cast<ClientAction>(chance.Pick(std::vector{17, 99, -1})));
        case 2:
            // Sent in any step and by any member, with texts that may be no number, empty,
            // negative or a fraction.
            return Make(game, member, chance.Pick(std::vector{ClientAction::DisposeRule, ClientAction::ApproveRule}),
                        chance.Pick(std::vector<std::string>{"x", "-1", "3", "", "1.5"}));
        case 3:
            // Commands from one who oversees nothing.
            if (IsListed(game.overseers, member)) return {};
            return Make(game, member, ClientAction::ModeratorAction,
                        chance.Pick(std::vector<std::string>{"Pause", "Kill", "Roles"}), false,
                        game.clients.front().id);
        case 4:
            // A vote outside the vote, or a second one.
            if (game.gameStatus == GameStatus::Voting && me && !me->vote) return {};
            return Make(game, member, ClientAction::Vote, "", true);
        case 5: {
            // A nomination of himself, of the last chancellor, or out of turn.
            if (!president || game.gameStatus != GameStatus::ChancellorSelection)
                return Make(game, member, ClientAction::SelectChancellor, chance.Pick(game.clients).id);
            // It is the president's own turn here, so only the name can be wrong: the last
            // chancellor's, or his own while there has been none.
            const std::string last = game.lastChancellor.Str();
            return Make(game, member, ClientAction::SelectChancellor, last.empty() ? member : last);
        }
        default:
            // A veto with nothing in hand, or powers out of their step.
            if (game.gameStatus == GameStatus::RuleApproval && !game.rulesToChoose.empty()) return {};
            // In these steps one of the powers below may be in order, so nothing is sent.
            if (game.gameStatus == GameStatus::Execution || game.gameStatus == GameStatus::Investigation ||
                game.gameStatus == GameStatus::NextCandidateSelection)
                return {};
            // The id goes along with whichever action is drawn, the veto ones included.
            return Make(game, member,
                        chance.Pick(std::vector{ClientAction::VetoRequest, ClientAction::Execute,
                                                ClientAction::SelectPresident, ClientAction::VetoResponse}),
                        chance.Pick(game.clients).id);
    }
}

std::string Driver::Fingerprint(const DrivenGame& driven) {
    const ShadowCouncilServer& server = ServerOf(driven);
    // The pause is asked of the server and not of its state, so it is added by hand; pausing then
    // changes the text even if nothing else does.
    return WriteJson(server.State(), Dialect::Plain) + (server.IsPaused() ? "paused" : "");
}

// What the rules tell one player alone as it happens, his role, the cards in his hand or an investigation's result, is
// no table state that a look over a redeal could see; the table's own state is looked at so by the kit.
std::string Driver::FindLeak(const DrivenGame& driven, const std::string& viewer, const AnyRecord& data) {
    // An empty answer means that no leak was found; other records and messages without server data
    // are not judged.
    const auto* carrier = data.As<Net_ShadowCouncil>();
    if (!carrier || !carrier->serverData) return "";
    const Council& game = ServerOf(driven).State();
    const ServerData& sent = *carrier->serverData;
    const Client* me = Find(game, viewer);
    // Offices are read from the state as it stands now, so a message has to be checked before the
    // presidency passes on.
    const bool isPresident = me && IndexOf(game, viewer) == game.president;
    const bool isChancellor = me && game.chancellor >= 0 && IndexOf(game, viewer) == game.chancellor;
    const bool isOverseer = IsListed(game.overseers, viewer);
    const bool knowsTeam = me && KnowsFascists(game, me->role);
    using enum ServerAction;
    switch (sent.action) {
        case InitialData:
            // Any role but his own counts, even a harmless one: a Fascist who is sent "Liberal" is
            // reported.
            if (me && sent.stringData.Str() != EnumName(me->role)) return "another's role";
            // One who does not play may get an empty role, and an overseer also "Liberal", which
            // tells him nothing about anybody.
            if (!me && !sent.stringData.empty() && !(isOverseer && sent.stringData.Str() == "Liberal"))
                return "a role told to one who plays none";
            // The list's mere presence is reported, whatever it holds.
            if (sent.stringArray && !knowsTeam) return "the Fascist team";
            return "";
        // Each of these is meant for one office, so it is enough to ask whether the viewer holds
        // it; what the cards are does not matter.
        case PresidentRules: return isPresident ? "" : "the president's cards";
        case ChancellorRules: return isChancellor ? "" : "the chancellor's cards";
        case BoardActionExamine: return isPresident ? "" : "the top of the pile";
        case InvestigationResult: return isPresident ? "" : "an investigated party";
        case ModShowRoles: return isOverseer ? "" : "every role";
        default: return "";
    }
}

}  // namespace pelmix::shadowcouncil
