/*
 * Runs the live table: it seats and deals at the start, filters what arrives, carries out the
 * overseers' commands and keeps the step timer. A request passes the gate in OnReceiveData, then
 * OnClientAction, where Admits judges it against the rules before a handler changes the state. The
 * game's state is the one Council in _game, and progress hangs on the one step in _phase, which
 * either a request or its own timeout completes. Sending and win checks are followed by a test of
 * Gone() wherever more work remains, because nothing may go on once the game is over.
 */
#include "games/roles/shadowcouncil/server.h"

#include <algorithm>

#include "games/kit/server/server_entry.h"
#include "games/roles/shadowcouncil/descriptor.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::shadowcouncil {
namespace {

// A pause that nobody lifts ends by itself, as in every game with a moderator.
constexpr Duration AutoResumeDelay = 300s;
// Bounds in seconds for one AddTime command: a request for 5 gives 10, and one for 60 gives 20.
constexpr float ShortestAddedTime = 10;
constexpr float LongestAddedTime = 20;

}  // namespace

GameServerEntry ServerEntry() {
    // The room is found from the connection; the acting user is checked against `clientId`.
    return MakeServerEntry<ShadowCouncilServer>(
        Descriptor(), RegisterRecords, {RouteOf<Net_ShadowCouncil>([](auto& move) {
            // A move without client data yields an empty address, so the null pointer is not
            // followed.
            return move.clientData ? MoveAddress{move.clientData->roomId, move.clientData->clientId} : MoveAddress{};
        })});
}

// Splits the seated members by seat, deals, and sends each player his own role before the first
// round is scheduled. A game that can't be dealt is cancelled before anybody is told anything.
void ShadowCouncilServer::Start() {
    const RoomRoster& room = Host().Room();
    UserIds overseers;
    UserIds players;
    for (const std::string& id : room.GetSeatedUserIds()) {
        const SessionUser* user = room.GetUserById(id);
        // A seat whose user is unknown to the room, or who only watches, counts neither as player
        // nor as overseer.
        if (!user || user->IsSpectator) continue;
        (user->SeatIndex < OverseerSeats ? overseers : players).push_back(id);
    }
    const int count = static_cast<int>(players.size());
    if (count < FewestPlayers || count > MostPlayers) {
        Log::Info("[ShadowCouncil] Too many players! Got {0}, max is 10. Cancelling game.", count);
        return Cancel();
    }
    _game = Deal(room.room.Roomid, players, overseers, Host().GetRandom());
    if (!_game) {
        Log::Info("[ShadowCouncil] No role table for {0} players!", count);
        return Cancel();
    }
    const Council& game = *_game;
    for (const Client& client : game.clients) {
        ClientCall(InitialDataFor(game, client));
        if (Gone()) return;
    }
    // Spectators get the bare action, with no role or team in it.
    BroadcastToSpectators({.action = ServerAction::InitialData});
    AddGameLog("GAME_START", std::string("Server"), {}, "بازی آغاز شد.");
    for (const std::string& overseer : game.overseers) SendOverseerWelcome(overseer);
    if (Gone()) return;
    // This goes through the step timer, so a pause in the opening seconds also holds back the
    // first round.
    RunAfter(GameSettings::StartTime, [this] { StartNewRound(); });
}

// ---- The gate

void ShadowCouncilServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    if (Gone() || _game->clients.empty()) return;
    const SessionUser* member = Host().Room().GetUserById(senderID);
    if (!member || member->IsSpectator) return;
    const Client* player = Find(*_game, senderID);
    // A dead or departed player is stopped here even for a data request. An overseer has no Client
    // and passes on.
    if (player && (!player->alive || player->ExitInGame)) return;
    const auto* carrier = data.As<Net_ShadowCouncil>();
    if (!carrier || !carrier->clientData) return;
    const ClientData& request = *carrier->clientData;
    // Nobody acts in another's name.
    if (request.clientId.Str() != senderID) return;
    const bool passesPause =
        request.action == ClientAction::GameDataRequest || request.action == ClientAction::ModeratorAction;
    // During a pause the overseers' commands must still get through, or Resume could never arrive.
    if (_phase.Held() && !passesPause) return;
    OnClientAction(request, senderID);
}

void ShadowCouncilServer::OnClientAction(const ClientData& request, const std::string& sender) {
    Council& game = *_game;
    const bool isOverseer = IsListed(game.overseers, sender);
    // Answered before the status and rule checks, so a client can also rebuild its table during a
    // pause or after the status has become Ended.
    if (request.action == ClientAction::GameDataRequest) {
        if (Find(game, sender)) return ForceUpdateClient(sender);
        if (isOverseer) SendOverseerWelcome(sender);
        return;
    }
    if (request.action == ClientAction::ModeratorAction) return OnModeratorAction(request, sender);
    Client* player = Find(game, sender);
    if (!player || !player->alive || game.gameStatus == GameStatus::Ended) return;
    // The cases below dereference NumberIn and use `target` with no check of their own, so
    // whatever Admits lets through must carry a valid number or player where the action needs one.
    if (!Admits(game, request, sender)) return;
    const std::string argument = request.stringData.Str();
    // Computed for every action, though it has meaning only where the argument is a player's id.
    const int target = IndexOf(game, argument);
    using enum ClientAction;
    switch (request.action) {
        case RequestTalkTurn: return OnRequestTalkTurn(*player);
        case CancelTalkTurn: return OnCancelTalkTurn(sender);
        case EndTalkTurn: return OnEndTalkTurn(sender);
        case Emojie: return OnEmojie(sender, argument);
        // The step is stopped before the choice is carried out; otherwise its timeout could still
        // fire and choose a second time. Cases without CancelPhase reach their handler with the
        // step still running.
        case SelectChancellor: CancelPhase(); return OnNominee(target);
        case ConfirmChancellor: return OnConfirmChancellor(request.boolData);
        case Vote: return OnVote(*player, request.boolData);
        case DisposeRule: return this->DisposeRule(*NumberIn(argument));
        case ApproveRule: CancelPhase(); return this->EnactFromHand(*NumberIn(argument));
        case VetoRequest: return OnVetoRequest();
        case VetoResponse: return OnVetoResponse(request.boolData);
        case Execute: CancelPhase(); return this->Execute(target, "اعدام");
        case Investigate:
            // A refused target is answered to the sender alone and the step keeps running, so he
            // can name another while time remains.
            if (!MayInvestigate(game, target)) {
                ClientCall({.clientId = sender,
                            .action = ServerAction::BoardActionInvestigate,
                            .stringData = std::string("این بازیکن قابل بررسی نیست.")});
                return;
            }
            CancelPhase();
            return this->Investigate(target, "بررسی هویت");
        case SelectPresident: CancelPhase(); return this->SelectPresident(target, "انتخابات ویژه");
        default: return;
    }
}

void ShadowCouncilServer::OnEmojie(const std::string& sender, const std::string& number) {
    const Duration now = Host().GetClock().Now();
    if (const auto last = _lastEmojie.find(sender);
        last != _lastEmojie.end() && now - last->second < FromSeconds(GameSettings::EmojiSpacing))
        return;
    // Noted before the number is checked, so an invalid emoji also uses up the interval. A dropped
    // one does not renew it: after one at 10 s, those before 13 s are ignored and one at 13 s
    // passes.
    _lastEmojie[sender] = now;
    const std::optional<int> emoji = NumberIn(number);
    if (!emoji || *emoji < 0 || *emoji >= EmojiCount) return;
    ToAll({.action = ServerAction::Emojie, .stringData = sender, .stringData2 = std::to_string(*emoji)});
}

// ---- Overseers

void ShadowCouncilServer::OnModeratorAction(const ClientData& request, const std::string& sender) {
    Council& game = *_game;
    if (!IsListed(game.overseers, sender) || game.gameStatus == GameStatus::Ended) return;
    const std::string command = request.stringData.Str();
    const std::string targetId = request.stringData2.Str();
    if (command == "Pause") {
        // A second Pause is ignored, so it can't start the automatic resume's wait afresh.
        if (_phase.Held()) return;
        PauseGame();
        BroadcastModeratorEvent("Paused", sender, 0, "");
        if (!Gone()) AddGameLog("MODERATOR", std::string("Mod"), {}, "بازی متوقف شد.");
        return;
    }
    if (command == "Resume") {
        if (!_phase.Held()) return;
        ResumeGame();
        BroadcastModeratorEvent("Resumed", sender, 0, "");
        if (!Gone()) AddGameLog("MODERATOR", std::string("Mod"), {}, "بازی ادامه یافت.");
        return;
    }
    if (command == "Roles") {
        std::vector<std::string> roles;
        // Names follow seat order and go only to the overseer who asked.
        for (const Client& client : game.clients) roles.push_back(EnumName(client.role));
        return SendToOverseer({.clientId = sender, .action = ServerAction::ModShowRoles, .stringArray = roles});
    }
    // Every command from here on names a player; an overseer's or unknown id ends it here.
    Client* target = Find(game, targetId);
    if (targetId.empty() || !target) return;
    TalkPhaseManager& talk = game._talkPhase;
    const bool inTalk = game.gameStatus == GameStatus::TalkPhase;
    // Taken before any command changes the talk, since Mute and Kill still need the answer after
    // they have ended the turn.
    const bool speaking = inTalk && talk.IsCurrentSpeaker(targetId);
    // Returns false when the game ended while the news went out; the caller must then stop.
    const auto announce = [&](const char* event, const char* detail) {
        BroadcastModeratorEvent(event, targetId, 0, sender);
        if (!Gone()) AddGameLog("MODERATOR", sender, targetId, detail);
        return !Gone();
    };
    if (command == "Mute") {
        if (target->muted) return;
        target->muted = true;
        if (!announce("Muted", "بازیکن Mute شد.")) return;
        if (speaking) {
            talk.EndSpeaker(targetId, true);
            // Without this the muted player's timeout would still fire for a turn that is already
            // over, beside the next speaker's.
            CancelPhase();
            BroadcastTalkPhaseEvent(TalkPhaseEvent::SpeakerEnded, targetId, 0);
            if (!Gone()) ProcessNextSpeaker();
        } else if (IsListed(talk.GetQueueSnapshot(), targetId)) {
            talk.RemoveFromQueue(targetId);
            BroadcastTalkPhaseEvent(TalkPhaseEvent::QueueUpdated, "", 0);
        }
        return;
    }
    if (command == "Unmute") {
        if (!target->muted) return;
        target->muted = false;
        announce("Unmuted", "بازیکن Unmute شد.");
        return;
    }
    if (command == "Kill") {
        if (!target->alive) return;
        if (!announce("Killed", "بازیکن Kill شد.")) return;
        if (inTalk) {
            talk.RemoveFromQueue(targetId);
            if (speaking) {
                talk.EndSpeaker(targetId, true);
                CancelPhase();
            }
            BroadcastTalkPhaseEvent(speaking ? TalkPhaseEvent::SpeakerEnded : TalkPhaseEvent::QueueUpdated,
                                    speaking ? targetId : "", 0);
            if (Gone()) return;
        }
        // The flag falls before the win check and before the next speaker is picked, so both see
        // him dead.
        target->alive = false;
        // The Overlord's death decides the game at once, so the general win check is not
        // consulted.
        if (target->role == Role::Overlord)
            return EndGameAfter(GameSettings::OverlordGoneToEndTime, Party::Liberal, WinReason::OverlordExecuted);
        if (CheckForWin() || Gone()) return;
        // If somebody else was speaking, his turn and timer simply go on.
        if (speaking) ProcessNextSpeaker();
        return;
    }
    if (command == "Revive") {
        // A player who has left can't be brought back, only one who died in his seat.
        if (target->alive || target->ExitInGame) return;
        target->alive = true;
        announce("Revived", "بازیکن Revive شد.");
        return;
    }
    if (command == "Kick") {
        if (target->ExitInGame) return;
        if (!announce("Kicked", "بازیکن Kick شد.")) return;
        // From here a kick takes the same path as a player's own exit.
        return DisposeClient(targetId);
    }
    if (command == "AddTime") {
        const std::optional<float> asked = SecondsIn(request.stringData3.Str());
        // Time can be added only to the one speaking now, and not during a pause.
        if (!asked || !speaking || _phase.Held()) return;
        const float extra = std::clamp(*asked, ShortestAddedTime, LongestAddedTime);
        // The time left must be read before CancelPhase drops the step. With 12 seconds left and
        // 30 asked, `extra` is 20 and the new turn lasts 32.
        const float length = extra + WaitTimer();
        CancelPhase();
        // SpeakerStarted is sent again with the whole new length, not just the addition.
        BroadcastTalkPhaseEvent(TalkPhaseEvent::SpeakerStarted, targetId, length);
        if (Gone()) return;
        StartTimer(length, [this, targetId] { OnSpeakerTimeUp(targetId); });
        BroadcastModeratorEvent("TimeAdded", targetId, extra, sender);
        if (!Gone())
            AddGameLog("MODERATOR", std::string("Mod"), targetId, WholeSeconds(extra) + " ثانیه زمان اضافه داده شد.");
    }
}

// ---- Timers

void ShadowCouncilServer::StartTimer(float seconds, std::function<void()> then) {
    if (Gone()) {
        Log::Warning("[ShadowCouncil] StartTimer called but Session=null or IsDisposed");
        return;
    }
    // A step that begins during a pause waits for its end.
    _phase.After(FromSeconds(std::max(0.0f, seconds)), std::move(then));
}

void ShadowCouncilServer::CancelPhase() {
    _phase.Stop();
}

void ShadowCouncilServer::PauseGame() {
    _phase.Hold();
    // The limit runs on a clock of its own, because the step clock stands still during the pause.
    _autoResume.After(AutoResumeDelay, [this] {
        if (!_phase.Held() || Gone()) return;
        ResumeGame();
        BroadcastModeratorEvent("Resumed", "", 0, "");
    });
}

void ShadowCouncilServer::ResumeGame() {
    // Stopped first, so an old limit can't cut short a later pause.
    _autoResume.Stop();
    // The step must be released before it is started again, as one started on a held clock would
    // wait again. A 20-second vote paused after 8 seconds goes on with 12. If no step was waiting,
    // nothing is started.
    if (auto held = _phase.Release()) StartTimer(static_cast<float>(ToSeconds(held->second)), std::move(held->first));
}

float ShadowCouncilServer::WaitTimer() {
    return static_cast<float>(ToSeconds(_phase.Left()));
}

// ---- The room's calls

void ShadowCouncilServer::OnPlayerExited(const std::string& playerID) {
    if (Gone() || _game->clients.empty()) return;
    if (IsListed(_game->overseers, playerID)) {
        // A pause with no overseer left to lift it is lifted.
        const bool anyLeft = std::ranges::any_of(_game->overseers, [&](const std::string& id) {
            const SessionUser* user = Host().Room().GetUserById(id);
            // The leaver is excluded by id, so the result does not depend on whether the room has
            // already marked him as gone.
            return id != playerID && user && !user->HasExitedGame && !user->IsSpectator;
        });
        if (_phase.Held() && !anyLeft) {
            ResumeGame();
            BroadcastModeratorEvent("Resumed", playerID, 0, "");
        }
        return;
    }
    DisposeClient(playerID);
}

void ShadowCouncilServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (Gone() || _game->clients.empty()) return;
    const std::string& requester = msg.Profile.UserId;
    const SessionUser* user = Host().Room().GetUserById(requester);
    if (!user || user->IsSpectator) return;
    if (const Client* player = Find(*_game, requester); player && (!player->alive || player->ExitInGame)) return;
    // Toggled before the count, so the requester's change is already in it.
    static_cast<void>(Host().ToggleCancelVote(msg));
    int requests = 0;
    int active = 0;
    for (const SessionUser& member : Host().Room().users) {
        if (member.IsSpectator) continue;
        requests += member.HasRequestedLaqv;
        const Client* player = Find(*_game, member.Profile.UserId);
        active += !member.HasExitedGame && player && player->alive && !player->ExitInGame;
    }
    // More than half is needed, with the half rounded down: 5 active players need 3 requests, and
    // 6 need 4. The test for zero keeps an empty table from being cancelled by a single request.
    if (active > 0 && requests > active / 2) {
        CancelPhase();
        Cancel();
    }
}

void ShadowCouncilServer::OnReturned(const std::string& userID) {
    if (Gone() || _game->gameStatus == GameStatus::Ended) return;
    // Unlike a data request, a return is also answered for a dead player.
    if (Find(*_game, userID)) return ForceUpdateClient(userID);
    if (IsListed(_game->overseers, userID)) SendOverseerWelcome(userID);
}

void ShadowCouncilServer::DisposeGame() {
    // Nothing of it runs while it is let go.
    BeginEnd();
    _phase.Forget();
    if (_game) _game->_talkPhase.ForceEnd();
    GameBase::DisposeGame();
}

AnyRecord ShadowCouncilServer::GetDataForSpectator(const std::string& spectatorID) {
    if (Gone() || _game->clients.empty() || _game->gameStatus == GameStatus::Ended) return {};
    // A former Fascist keeps what he knew.
    const Client* former = Find(*_game, spectatorID);
    // Only a former player whose role knew the team gets his own view; any other former player
    // sees what a stranger sees.
    const bool withTeam = former && KnowsFascists(*_game, former->role);
    // One view for every newcomer: a spectator's table goes by the signed-in id, not by the address.
    ServerData data = GameDataFor(withTeam ? spectatorID : "", withTeam);
    Complete(data);
    // Set after Complete so that this value stands: whoever watches is shown as not alive,
    // whatever his former seat says.
    data.isAlive = false;
    return Net_ShadowCouncil{.serverData = std::move(data)};
}

AnyRecord ShadowCouncilServer::GetCurrentGameData() {
    // Unlike the spectators' view, this holds every role and the deck's order. It is empty before
    // the deal.
    return _game ? AnyRecord(*_game) : AnyRecord();
}

bool ShadowCouncilServer::IsPresident(const std::string& id) const {
    return IndexOf(*_game, id) == _game->president;
}

bool ShadowCouncilServer::IsChancellor(const std::string& id) const {
    // A chancellor of -1 means none is in office; without the first test, an index of -1 for an
    // unknown id would match it.
    return _game->chancellor >= 0 && IndexOf(*_game, id) == _game->chancellor;
}

int ShadowCouncilServer::PickIndex(const std::vector<int>& among) {
    // `among` must not be empty, as there would be no entry to return.
    return among[Host().GetRandom().Next(static_cast<int>(among.size()))];
}

}  // namespace pelmix::shadowcouncil
