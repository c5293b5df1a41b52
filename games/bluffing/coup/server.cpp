#include "games/bluffing/coup/server.h"

#include <algorithm>

#include "games/bluffing/coup/descriptor.h"
#include "games/bluffing/coup/robot.h"
#include "games/bluffing/coup/views.h"

namespace pelmix::coup {
namespace {

constexpr int TimerSeconds = 10;
constexpr int BombSeconds = 15;
constexpr int CoupSeconds = 7;
constexpr int RevealSeconds = 5;
constexpr int InspectorExtraSeconds = 15;
constexpr Duration MIN_ACTION_INTERVAL = 500ms;

// The room's one running phase: starting one replaces the last.
constexpr char PhaseTimer[] = "phase";

Duration Seconds(int s) {
    return std::chrono::seconds(s);
}

bool IsTurnAction(RequestType r) {
    switch (r) {
        case RequestType::Encome:
        case RequestType::ForeignAid:
        case RequestType::Tax:
        case RequestType::Ransom:
        case RequestType::Assault:
        case RequestType::ChangeMyFaction:
        case RequestType::ChangeOtherFactions:
        case RequestType::Coup:
        case RequestType::ChangeCard:
        case RequestType::Anarshist:
        case RequestType::Bazras: return true;
        default: return false;
    }
}

int CoinsNeeded(RequestType r) {
    switch (r) {
        case RequestType::Assault: return 3;
        case RequestType::ChangeMyFaction: return 1;
        case RequestType::ChangeOtherFactions: return 2;
        case RequestType::Coup: return 7;
        case RequestType::Anarshist: return 5;
        default: return 0;
    }
}

bool NeedsTarget(RequestType r) {
    return r == RequestType::Ransom || r == RequestType::Assault || r == RequestType::Coup ||
           r == RequestType::Anarshist || r == RequestType::Bazras || r == RequestType::ChangeOtherFactions;
}

bool ValidateTurn(const CoupClientSendedData& info, const CoupGame& game) {
    return info.Name == game.Nobat;
}

bool ValidateCoins(const CoupClientSendedData& info, const CoupGame& game, int requiredCoins) {
    const CoupPlayer* player = FindPlayer(game, info.Name);
    return player && player->Coin >= requiredCoins;
}

void Pay(CoupGame& game, std::string_view from, int coins) {
    if (CoupPlayer* p = FindPlayer(game, from)) p->Coin -= coins;
}

void PayRansom(CoupGame& game) {
    for (CoupPlayer& p : game.Players) {
        if (p.Name == game.Nobat) p.Coin += 2;
        if (p.Name == game.TargetPlayer) p.Coin = std::max(0, p.Coin - 2);
    }
}

void Gain(CoupGame& game, int coins) {
    if (CoupPlayer* p = FindPlayer(game, game.Nobat)) p->Coin += coins;
}

void ResetConfirms(CoupGame& game) {
    for (CoupPlayer& p : game.Players) p.Confirm = false;
}

bool AllPlayerConfirmed(CoupGame& game) {
    const bool all = std::ranges::all_of(game.Players, [&](const CoupPlayer& p) {
        return p.Confirm || p.Name == game.ActivePlayer || !p.Alive || p.ExitInGame;
    });
    if (all) ResetConfirms(game);
    return all;
}

void LoseFirstCard(CoupPlayer& p) {
    if (p.Cards.empty()) return;
    p.DestryedCards.push_back(p.Cards.front());
    p.Cards.erase(p.Cards.begin());
}

}  // namespace

GameServerEntry ServerEntry() {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_CoupGameData>(
            [](auto& move) { return MoveAddress{move.clientData.RoomID, move.clientData.Name}; })},
        .Create = [] { return std::make_unique<CoupServer>(); },
    };
}

void CoupServer::Start() {
    const RoomRoster& room = Host().Room();
    UserIds players;
    for (const std::string& id : room.GetSeatedUserIds()) {
        if (const SessionUser* user = room.GetUserById(id); user && !user->IsSpectator) players.push_back(id);
    }
    if (players.size() < 2) return Cancel();
    if (std::ranges::any_of(players, [](const std::string& id) { return IsRobotName(id); }))
        SetAI(std::make_unique<CoupAI>(
            Host(), Timers(), [this](const CoupClientSendedData& decision) { ReceiveFromClient(decision, false); }));
    CreateGame(players, Settings::Of(room.room));
}

void CoupServer::CreateGame(const UserIds& players, const Settings& options) {
    CurrentGame = CoupGame();
    CurrentGame.RoomID = Host().Room().room.Roomid;
    CurrentGame.Plus = options.Plus;
    CurrentGame.Bazras = options.Bazras;
    CurrentGame.Anarshist = options.Anarshist;
    for (size_t i = 0; i < players.size(); ++i) {
        CoupPlayer player;
        player.Name = players[i];
        player.Faction = static_cast<int>(i % 2);
        player.Cards = {Draw(), Draw()};
        CurrentGame.Players.push_back(std::move(player));
    }
    CurrentGame.Nobat = CurrentGame.Players.front().Name;
    CurrentGame.NewTime = true;
    StartTimer();
    BroadcastToAll();
    CurrentGame.NewTime = false;
}

std::string CoupServer::Draw() {
    return CurrentGame.Cards.empty() ? "" : TakeCard(GetRandomInt(0, static_cast<int>(CurrentGame.Cards.size())));
}

int CoupServer::GetRandomInt(int minValue, int maxValue) {
    return Host().GetRandom().Next(minValue, maxValue);
}

std::string CoupServer::TakeCard(int index) {
    std::string card = CurrentGame.Cards[index];
    CurrentGame.Cards.erase(CurrentGame.Cards.begin() + index);
    return card;
}

AnyRecord CoupServer::SpectatorView() {
    return CreateSpectatorGameData(CurrentGame);
}

void CoupServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* request = data.As<Net_CoupGameData>();
    if (!request || _ended || CurrentGame.Players.empty()) return;
    const SessionUser* user = Host().Room().GetUserById(senderID);
    if (user && user->IsSpectator) return;
    CoupClientSendedData info = request->clientData;
    info.Name = senderID;
    info.RoomID = CurrentGame.RoomID;
    ReceiveFromClient(info, false);
}

bool CoupServer::ValidateAction(const CoupClientSendedData& info, bool own) {
    CoupGame& game = CurrentGame;
    if (game.EndGame) return false;
    const CoupPlayer* player = FindPlayer(game, info.Name);
    if (!player) return false;
    if (own) return true;
    const Duration now = Host().GetClock().Now();
    auto [it, fresh] = lastActionTime.try_emplace(info.Name, now);
    if (!fresh) {
        if (now - it->second < MIN_ACTION_INTERVAL) return false;
        it->second = now;
    }
    return player->Alive && !player->ExitInGame;
}

void CoupServer::ReceiveFromClient(const CoupClientSendedData& info, bool own) {
    CoupGame& game = CurrentGame;
    if (_ended || info.RoomID != game.RoomID || !ValidateAction(info, own)) return;
    const RequestType r = info.Request;
    if (IsTurnAction(r)) {
        // Turn actions are taken only while the turn player chooses.
        if (!ValidateTurn(info, game) || game.State != GameState::Normal) return;
        if (!ValidateCoins(info, game, CoinsNeeded(r))) return;
        if (NeedsTarget(r) && !IsValidTarget(game, info.Name, info.TargetPlayer, r)) return;
    }
    switch (r) {
        case RequestType::Encome: return Encome(info);
        case RequestType::ForeignAid: return OpenWindow(info, "ForeignAid", false);
        case RequestType::Tax: return OpenWindow(info, "Tax", false);
        case RequestType::Ransom: return OpenWindow(info, "Ransom", true);
        case RequestType::ChangeCard: return OpenWindow(info, "ChangeCard", false);
        case RequestType::Bazras:
            if (game.Bazras) OpenWindow(info, "Bazras", true);
            return;
        case RequestType::Assault: Pay(game, info.Name, 3); return OpenWindow(info, "Assault", true);
        case RequestType::Anarshist:
            if (!game.Anarshist) return;
            Pay(game, info.Name, 5);
            game.AnarshistUsedPlayers.push_back(info.TargetPlayer);
            return OpenWindow(info, "Anarshist", true);
        case RequestType::ChangeMyFaction: return ChangeFaction(info, true);
        case RequestType::ChangeOtherFactions: return ChangeFaction(info, false);
        case RequestType::Coup: return Coup(info);
        case RequestType::HaveB: return Block(info, "Assault", "HaveB");
        case RequestType::HaveD: return Block(info, "ForeignAid", "HaveD");
        case RequestType::HaveF: return Block(info, "Ransom", "HaveF");
        case RequestType::HaveS: return Block(info, "Ransom", "HaveS");
        case RequestType::TransferBomb:
        case RequestType::NeutralizeBomb: return BombMove(info);
        case RequestType::Confirm: return Confirm(info);
        case RequestType::Challenge: return Challenge(info);
        case RequestType::DestroyCard: return DestroyCard(info);
        case RequestType::SelectChangedCard: return SelectChangedCard(info);
        case RequestType::SelectSendedToBazrasCard: return ShowToInspector(info);
        case RequestType::BazrasReply: return BazrasReply(info);
    }
}

void CoupServer::OpenWindow(const CoupClientSendedData& info, const char* role, bool withTarget) {
    CoupGame& game = CurrentGame;
    ResetConfirms(game);
    FindPlayer(game, info.Name)->Confirm = true;
    game.State = GameState::WaitForConfirm;
    game.UsedRole1 = role;
    game.ActivePlayer = info.Name;
    game.ActionState = 1;
    if (withTarget) game.TargetPlayer = info.TargetPlayer;
    game.NewTime = true;
    StartTimer();
    BroadcastToAll();
    game.ActionState = 0;
    game.NewTime = false;
}

void CoupServer::Encome(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    Timers().CancelTimer(PhaseTimer);
    FindPlayer(game, info.Name)->Coin += 1;
    game.UsedRole1 = "Encome";
    game.State = GameState::EndNobat;
    game.NewTime = false;
    BroadcastToAll();
    ChangeNobat(5);
    game.UsedRole1 = "";
}

void CoupServer::ChangeFaction(const CoupClientSendedData& info, bool own) {
    CoupGame& game = CurrentGame;
    if (!game.Plus) return;
    Pay(game, info.Name, own ? 1 : 2);
    if (CoupPlayer* p = FindPlayer(game, own ? std::string_view(info.Name) : std::string_view(info.TargetPlayer)))
        p->Faction = p->Faction == 0 ? 1 : 0;
    game.UsedRole1 = own ? "ChangeMyFaction" : "ChangeOtherFaction";
    game.State = GameState::EndNobat;
    game.ActionState = 1;
    game.ActivePlayer = info.Name;
    game.NewTime = true;
    Timers().CancelTimer(PhaseTimer);
    BroadcastToAll();
    game.ActionState = 0;
    game.ActivePlayer = "";
    game.NewTime = false;
    game.UsedRole1 = "";
    ChangeNobat(7);
}

void CoupServer::Coup(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    Timers().CancelTimer(PhaseTimer);
    Pay(game, info.Name, 7);
    game.UsedRole1 = "Coup";
    game.ActionState = 1;
    game.NewTime = true;
    game.State = GameState::WaitForConfirm;
    game.TargetPlayer = info.TargetPlayer;
    game.ActivePlayer = "";
    BroadcastToAll();
    Timers().StartTimer(PhaseTimer, Seconds(CoupSeconds), [this] {
        CoupGame& game = CurrentGame;
        CoupPlayer* target = FindPlayer(game, game.TargetPlayer);
        if (target && target->Cards.size() == 1) {
            LoseFirstCard(*target);
            game.State = GameState::EndNobat;
            game.ActionState = 2;
            game.NewTime = false;
            game.LastActionResult = true;
            BroadcastToAll();
            game.UsedRole1 = "";
            game.LastActionResult = false;
            game.ActionState = 0;
            game.State = GameState::Normal;
            return ChangeNobat(7);
        }
        game.ActionState = 0;
        game.NewTime = false;
        AskForCard(game.TargetPlayer);
    });
}

void CoupServer::Block(const CoupClientSendedData& info, const char* blocks, const char* role) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForConfirm || game.UsedRole1 != blocks || game.ActivePlayer.empty() ||
        info.Name == game.ActivePlayer)
        return;
    ResetConfirms(game);
    game.UsedRole2 = role;
    game.ActivePlayer = info.Name;
    game.ActionState = 1;
    game.NewTime = true;
    StartTimer();
    BroadcastToAll();
    game.ActionState = 0;
    game.NewTime = false;
}

void CoupServer::BombMove(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForConfirm || !BombIsLive(game) || game.AnarshistUsedPlayers.back() != info.Name)
        return;
    if (info.Request == RequestType::TransferBomb) {
        if (std::ranges::find(game.AnarshistUsedPlayers, info.TargetPlayer) != game.AnarshistUsedPlayers.end() ||
            !IsValidTarget(game, info.Name, info.TargetPlayer, info.Request))
            return;
        game.NextAnarshistTarget = info.TargetPlayer;
        game.UsedRole2 = "TransferBomb";
    } else {
        game.UsedRole2 = "NeutralizeBomb";
    }
    ResetConfirms(game);
    game.ActivePlayer = info.Name;
    game.ActionState = 1;
    game.NewTime = true;
    StartTimer();
    BroadcastToAll();
    game.ActionState = 0;
    game.NewTime = false;
}

void CoupServer::Explode(const std::string& holder) {
    CoupGame& game = CurrentGame;
    Timers().CancelTimer(PhaseTimer);
    game.State = GameState::WaitForConfirm;
    game.ActionState = 3;
    ResetConfirms(game);
    BroadcastToAll();
    game.ActionState = 0;
    AskForCard(holder);
}

void CoupServer::Confirm(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    // A coup's wait has no claimer, and nothing else waits for confirmations.
    if (game.State != GameState::WaitForConfirm || game.ActivePlayer.empty()) return;
    FindPlayer(game, info.Name)->Confirm = true;
    if (BombIsLive(game) && game.UsedRole2 != "TransferBomb" && game.UsedRole2 != "NeutralizeBomb" &&
        info.Name == game.AnarshistUsedPlayers.back())
        return Explode(info.Name);
    if (AllPlayerConfirmed(game)) {
        Timers().CancelTimer(PhaseTimer);
        return Settle();
    }
    game.NewTime = false;
    game.ActionState = 0;
    BroadcastToAll();
}

void CoupServer::Settle() {
    CoupGame& game = CurrentGame;
    const std::string claim = ClaimInForce(game);
    if (claim == "HaveB" || claim == "HaveD" || claim == "HaveF" || claim == "HaveS" || claim == "NeutralizeBomb") {
        game.State = GameState::EndNobat;
        game.LastActionResult = false;
        game.UsedRole2 = "";
        game.ActionState = 2;
        BroadcastToAll();
        return CommonEnd();
    }
    if (claim == "TransferBomb") {
        game.State = GameState::WaitForConfirm;
        game.AnarshistUsedPlayers.push_back(game.NextAnarshistTarget);
        game.NextAnarshistTarget = "";
        game.UsedRole2 = "";
        game.ActionState = 1;
        game.NewTime = true;
        BroadcastToAll();
        StartTimer();
        game.ActionState = 0;
        game.NewTime = false;
        return;
    }
    if (claim == "Tax" || claim == "ForeignAid" || claim == "Ransom") {
        if (claim == "Ransom") {
            PayRansom(game);
        } else {
            Gain(game, claim == "Tax" ? 3 : 2);
        }
        game.State = GameState::EndNobat;
        game.LastActionResult = true;
        game.ActionState = 2;
        BroadcastToAll();
        return CommonEnd();
    }
    if (claim == "Assault" || claim == "Bazras" || claim == "ChangeCard") {
        game.State = GameState::WaitForConfirm;
        game.ActionState = 3;
        BroadcastToAll();
        game.ActionState = 0;
        if (claim == "Assault") return AskForCard(game.TargetPlayer);
        if (claim == "ChangeCard") return OfferExchange();
        return AskToShow();
    }
    CommonEnd();
}

void CoupServer::CommonEnd() {
    CoupGame& game = CurrentGame;
    game.LastActionResult = false;
    game.ActionState = 0;
    game.UsedRole1 = "";
    game.State = GameState::Normal;
    ChangeNobat(5);
}

void CoupServer::AskForCard(const std::string& player) {
    const CoupPlayer* owing = FindPlayer(CurrentGame, player);
    // One who has lost his last card already has nothing more to give.
    if (!owing || owing->Cards.empty()) return SettleLoss();
    _owing = player;
    CurrentGame.State = GameState::WaitForSelectDestroyedCard;
    SendToPlayer(player);
    StartTimer();
}

void CoupServer::AskToShow() {
    CoupGame& game = CurrentGame;
    const CoupPlayer* target = FindPlayer(game, game.TargetPlayer);
    if (!target || target->Cards.empty()) {
        // Nothing to show: the inspection ends as if the inspector had looked.
        game.State = GameState::WaitForBazras;
        return BazrasReply(MadeUp(game.ActivePlayer, RequestType::BazrasReply));
    }
    game.State = GameState::WaitForSelectCardToSendBazras;
    SendToPlayer(game.TargetPlayer);
    StartTimer();
}

void CoupServer::OfferExchange() {
    CoupGame& game = CurrentGame;
    game.ServerSendedCards.push_back(Draw());
    if (!game.Bazras) game.ServerSendedCards.push_back(Draw());
    game.State = GameState::WaitForSelectCards;
    game.NewTime = true;
    SendToPlayer(game.ActivePlayer);
    StartTimer();
    game.NewTime = false;
}

void CoupServer::SelectChangedCard(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForSelectCards || info.Name != game.ActivePlayer) return;
    CoupPlayer& player = *FindPlayer(game, info.Name);
    if (!IsValidExchange(player.Cards, game.ServerSendedCards, info.SelectedCard)) return;
    Timers().CancelTimer(PhaseTimer);
    Exchange(game, player, info.SelectedCard);
    game.State = GameState::EndNobat;
    game.ActionState = 2;
    game.LastActionResult = true;
    BroadcastToAll();
    game.LastActionResult = false;
    game.UsedRole1 = "";
    game.ActivePlayer = "";
    ChangeNobat(7);
}

void CoupServer::ShowToInspector(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForSelectCardToSendBazras || info.Name != game.TargetPlayer) return;
    const CoupPlayer& player = *FindPlayer(game, info.Name);
    if (info.CardID < 0 || info.CardID >= static_cast<int>(player.Cards.size())) return;
    Timers().CancelTimer(PhaseTimer);
    game.BazrasSendedCard = player.Cards[info.CardID];
    game.State = GameState::WaitForBazras;
    SendToPlayer(game.ActivePlayer);
    StartTimer();
}

void CoupServer::BazrasReply(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForBazras || info.Name != game.ActivePlayer) return;
    Timers().CancelTimer(PhaseTimer);
    game.BazrasSendedCard = "";
    game.State = GameState::EndNobat;
    game.ActionState = 2;
    game.LastActionResult = true;
    BroadcastToAll();
    game.LastActionResult = false;
    game.UsedRole1 = "";
    game.ActivePlayer = "";
    ChangeNobat(7);
}

void CoupServer::Challenge(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForConfirm || game.ActivePlayer.empty() || info.Name == game.ActivePlayer) return;
    Timers().CancelTimer(PhaseTimer);
    game.Challenge = true;
    game.ChallengeStarter = info.Name;
    game.ChallengeTarget = game.ActivePlayer;
    game.ActionState = 1;
    game.State = GameState::Callenge;
    game.NewTime = true;
    BroadcastToAll();
    Timers().StartTimer(PhaseTimer, Seconds(RevealSeconds), [this] { HandleChallengeResult(); });
}

void CoupServer::HandleChallengeResult() {
    CoupGame& game = CurrentGame;
    CoupPlayer* claimer = FindPlayer(game, game.ChallengeTarget);
    if (!claimer) return;
    const auto proof = ProvingCard(ClaimInForce(game));
    const auto shown = proof ? std::ranges::find(claimer->Cards, *proof) : claimer->Cards.end();
    if (shown == claimer->Cards.end()) {
        game.ChallengeWinner = game.ChallengeStarter;
        return AskForCard(game.ChallengeTarget);
    }
    game.ChallngeWinnerShowedCard = *proof;
    game.WinnerOfChallenge.push_back({claimer->Name, *proof});
    game.ChallengeWinner = game.ChallengeTarget;
    game.State = GameState::WaitForConfirm;
    BroadcastToAll();
    claimer->Cards.erase(shown);
    game.Cards.push_back(*proof);
    claimer->Cards.push_back(Draw());
    claimer->ChangedCardId = static_cast<int>(claimer->Cards.size()) - 1;
    CoupPlayer& challenger = *FindPlayer(game, game.ChallengeStarter);
    if (challenger.Cards.size() == 1) {
        LoseFirstCard(challenger);
        game.State = GameState::WaitForConfirm;
        BroadcastToAll();
        return HandlePostChallengeAction();
    }
    AskForCard(challenger.Name);
}

void CoupServer::HandlePostChallengeAction() {
    CoupGame& game = CurrentGame;
    const std::string claim = ClaimInForce(game);
    if (claim == "Assault") {
        // Settled by the target's card: the challenge is over.
        game.Challenge = false;
        game.ChallengeWinner = game.ChallengeStarter = game.ChallengeTarget = "";
        return AskForCard(game.TargetPlayer);
    }
    if (claim == "Ransom" || claim == "Tax") {
        if (claim == "Ransom") {
            PayRansom(game);
        } else {
            Gain(game, 3);
        }
        game.LastActionResult = true;
        game.ActionState = 2;
        game.State = GameState::EndNobat;
        BroadcastToAll();
        ResetChallengeState();
        return ChangeNobat(5);
    }
    if (claim == "ChangeCard") {
        game.ChallengeWinner = game.ChallengeStarter = game.ChallengeTarget = "";
        game.Challenge = false;
        return OfferExchange();
    }
    // The claim in force waits for the others' confirmations again, under a timer.
    StartTimer();
}

void CoupServer::DestroyCard(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForSelectDestroyedCard || info.Name != _owing) return;
    CoupPlayer& player = *FindPlayer(game, info.Name);
    if (info.CardID < 0 || info.CardID >= static_cast<int>(player.Cards.size())) return;
    Timers().CancelTimer(PhaseTimer);
    player.DestryedCards.push_back(player.Cards[info.CardID]);
    player.Cards.erase(player.Cards.begin() + info.CardID);
    SettleLoss();
}

void CoupServer::SettleLoss() {
    _owing.clear();
    if (!CurrentGame.UsedRole2.empty()) return HandleBlockingChallengeResult();
    if (!CurrentGame.UsedRole1.empty()) return HandleMainChallengeResult();
    // Nothing is left to settle: the turn ends.
    ResetChallengeState();
    ChangeNobat(5);
}

void CoupServer::HandleBlockingChallengeResult() {
    CoupGame& game = CurrentGame;
    const bool proven = game.ChallengeWinner == game.ChallengeTarget;
    const std::string role = game.UsedRole2;
    auto stands = [&] {
        game.UsedRole2 = "";
        game.LastActionResult = false;
        game.ActionState = 2;
    };
    auto explodeOnMover = [&] {
        if (CoupPlayer* mover = FindPlayer(game, game.ChallengeTarget)) LoseFirstCard(*mover);
        game.UsedRole2 = "";
        game.LastActionResult = true;
        game.ActionState = 2;
    };
    if (role == "HaveB") {
        if (proven) {
            stands();
        } else {
            game.ChallngeWinnerShowedCard = "";
            game.Challenge = false;
            game.ChallengeWinner = game.ChallengeStarter = game.ChallengeTarget = "";
            return AskForCard(game.TargetPlayer);
        }
    } else if (role == "HaveF" || role == "HaveS" || role == "HaveD") {
        if (proven) {
            stands();
        } else {
            if (role == "HaveD") {
                Gain(game, 2);
            } else {
                PayRansom(game);
            }
            game.LastActionResult = true;
            game.ActionState = 2;
            game.UsedRole2 = "";
        }
    } else if (role == "NeutralizeBomb") {
        if (proven) {
            stands();
        } else {
            explodeOnMover();
        }
    } else if (role == "TransferBomb") {
        if (!proven) {
            explodeOnMover();
        } else {
            game.State = GameState::WaitForConfirm;
            game.AnarshistUsedPlayers.push_back(game.NextAnarshistTarget);
            game.NextAnarshistTarget = "";
            game.UsedRole2 = "";
            game.ActionState = 1;
            game.NewTime = true;
            game.LastActionResult = false;
            ResetConfirms(game);
            BroadcastToAll();
            StartTimer();
            game.ChallngeWinnerShowedCard = "";
            game.NewTime = false;
            game.ActionState = 0;
            game.Challenge = false;
            game.ChallengeWinner = game.ChallengeStarter = game.ChallengeTarget = "";
            return;
        }
    } else {
        ResetChallengeState();
        game.State = GameState::Normal;
        return ChangeNobat(5);
    }
    game.State = GameState::EndNobat;
    BroadcastToAll();
    ResetChallengeState();
    game.State = GameState::Normal;
    ChangeNobat(5);
}

void CoupServer::HandleMainChallengeResult() {
    CoupGame& game = CurrentGame;
    const bool challengerWon = game.Challenge && game.ChallengeWinner == game.ChallengeStarter;
    const std::string role = game.UsedRole1;
    const bool proven = game.Challenge && !challengerWon;
    game.ActionState = 2;
    game.State = GameState::EndNobat;
    if (role == "Tax" || role == "Ransom") {
        if (!challengerWon) role == "Tax" ? Gain(game, 3) : PayRansom(game);
        game.LastActionResult = !challengerWon;
    } else if (role == "Assault") {
        if (proven) {
            // The challenger has paid for doubting; now the assault itself hits.
            ResetChallengeState();
            game.UsedRole1 = "Assault";
            game.ActionState = 0;
            return AskForCard(game.TargetPlayer);
        }
        game.LastActionResult = !challengerWon;
    } else if (role == "Coup" || role == "Anarshist") {
        game.LastActionResult = true;
    } else if (role == "Bazras" || role == "ChangeCard") {
        if (challengerWon) {
            game.LastActionResult = false;
        } else {
            game.State = GameState::WaitForConfirm;
            game.ActionState = 3;
            BroadcastToAll();
            game.ActionState = 0;
            game.Challenge = false;
            game.ChallengeWinner = game.ChallengeStarter = game.ChallengeTarget = "";
            if (role == "ChangeCard") return OfferExchange();
            return AskToShow();
        }
    } else {
        ResetChallengeState();
        game.State = GameState::Normal;
        return ChangeNobat(5);
    }
    BroadcastToAll();
    ResetChallengeState();
    game.State = GameState::Normal;
    ChangeNobat(5);
}

void CoupServer::ResetChallengeState() {
    CoupGame& game = CurrentGame;
    game.ChallngeWinnerShowedCard = game.UsedRole1 = game.UsedRole2 = "";
    game.ChallengeWinner = game.ChallengeStarter = game.ChallengeTarget = "";
    game.ActivePlayer = "";
    game.Challenge = false;
}

void CoupServer::StartTimer() {
    const CoupGame& game = CurrentGame;
    const int seconds = BombIsLive(game) && game.State == GameState::WaitForConfirm ? BombSeconds : TimerSeconds;
    Timers().StartTimer(PhaseTimer, Seconds(seconds), [this] { HandleTimeout(); });
}

CoupClientSendedData CoupServer::MadeUp(const std::string& player, RequestType request) const {
    CoupClientSendedData data;
    data.Name = player;
    data.RoomID = CurrentGame.RoomID;
    data.Request = request;
    return data;
}

void CoupServer::HandleTimeout() {
    CoupGame& game = CurrentGame;
    switch (game.State) {
        case GameState::Normal: return ChangeNobat(0);
        case GameState::WaitForConfirm: {
            for (CoupPlayer& p : game.Players) p.Confirm = true;
            std::string from = BombIsLive(game) ? game.AnarshistUsedPlayers.back() : game.ActivePlayer;
            if (from.empty()) return;
            return ReceiveFromClient(MadeUp(from, RequestType::Confirm), true);
        }
        case GameState::WaitForSelectDestroyedCard:
            return ReceiveFromClient(MadeUp(_owing, RequestType::DestroyCard), true);
        case GameState::WaitForSelectCards: {
            // He keeps his own hand; the drawn cards go back.
            auto data = MadeUp(game.ActivePlayer, RequestType::SelectChangedCard);
            data.SelectedCard = FindPlayer(game, game.ActivePlayer)->Cards;
            return ReceiveFromClient(data, true);
        }
        case GameState::WaitForSelectCardToSendBazras:
            return ReceiveFromClient(MadeUp(game.TargetPlayer, RequestType::SelectSendedToBazrasCard), true);
        case GameState::WaitForBazras:
            Timers().StartTimer(PhaseTimer, Seconds(InspectorExtraSeconds), [this] {
                auto data = MadeUp(CurrentGame.ActivePlayer, RequestType::BazrasReply);
                data.TargetPlayer = "Ok";
                ReceiveFromClient(data, true);
            });
            return;
        default: return;
    }
}

void CoupServer::ChangeNobat(int delaySeconds) {
    CoupGame& game = CurrentGame;
    game.ActivePlayer = "";
    game.ActionState = 0;
    game.State = GameState::EndNobat;
    game.LastActionResult = false;
    game.NewTime = false;
    game.AnarshistUsedPlayers.clear();
    game.ServerSendedCards.clear();
    game.WinnerOfChallenge.clear();
    BroadcastToAll();
    if (delaySeconds == 0) return ChangeNobatContinue();
    Timers().StartTimer(PhaseTimer, Seconds(delaySeconds), [this] { ChangeNobatContinue(); });
}

void CoupServer::ChangeNobatContinue() {
    CoupGame& game = CurrentGame;
    if (CheckEndGame(game)) {
        game.State = GameState::Normal;
        BroadcastToAll(true);
        Finish();
        if (game.WinnerPlayer.empty()) return Cancel();
        UserIds losers;
        for (const CoupPlayer& p : game.Players) {
            if (p.Name != game.WinnerPlayer && !IsRobotName(p.Name)) losers.push_back(p.Name);
        }
        return EndGame({game.WinnerPlayer}, losers);
    }
    const std::string next = NextTurn(game);
    if (next.empty()) {
        game.EndGame = true;
        BroadcastToAll(true);
        Finish();
        return Cancel();
    }
    game.Nobat = next;
    game.State = GameState::Normal;
    game.NewTime = true;
    BroadcastToAll();
    StartTimer();
    game.NewTime = false;
}

std::string CoupServer::Awaited() const {
    const CoupGame& game = CurrentGame;
    switch (game.State) {
        case GameState::Normal: return game.Nobat;
        case GameState::WaitForSelectDestroyedCard: return _owing;
        case GameState::WaitForSelectCards:
        case GameState::WaitForBazras: return game.ActivePlayer;
        case GameState::WaitForSelectCardToSendBazras: return game.TargetPlayer;
        case GameState::WaitForConfirm:
            return BombIsLive(game) && game.UsedRole2.empty() ? game.AnarshistUsedPlayers.back() : game.ActivePlayer;
        default: return "";
    }
}

void CoupServer::OnPlayerExited(const std::string& playerID) {
    if (_ended || CurrentGame.Players.empty()) return;
    CoupPlayer* player = FindPlayer(CurrentGame, playerID);
    if (!player) return;
    player->Alive = false;
    player->ExitInGame = true;
    const bool robots =
        std::ranges::any_of(CurrentGame.Players, [](const CoupPlayer& p) { return IsRobotName(p.Name); });
    const bool humanLeft = std::ranges::any_of(
        CurrentGame.Players, [](const CoupPlayer& p) { return !IsRobotName(p.Name) && p.Alive && !p.ExitInGame; });
    if (robots && !humanLeft) {
        Finish();
        return Cancel();
    }
    // What he owed is settled for him now rather than at his timer's end.
    if (Awaited() == playerID) {
        Timers().CancelTimer(PhaseTimer);
        HandleTimeout();
    }
}

void CoupServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (_ended) return;
    const std::string& voter = msg.Profile.UserId;
    const CoupPlayer* player = FindPlayer(CurrentGame, voter);
    if (!player || !player->Alive || player->ExitInGame) return;
    if (std::ranges::find(CurrentGame.laqv, voter) == CurrentGame.laqv.end()) CurrentGame.laqv.push_back(voter);
    if (Host().ToggleCancelVote(msg)) {
        Finish();
        return Cancel();
    }
}

void CoupServer::BroadcastToAll(bool isFinalData) {
    (void)isFinalData;
    UserIds players;
    for (CoupPlayer& p : CurrentGame.Players) {
        if (IsRobotName(p.Name) || p.ExitInGame) continue;
        players.push_back(p.Name);
    }
    SendToEachPlayer(players, [&](const std::string& id) { return AnyRecord(CreatePlayerGameData(CurrentGame, id)); });
    BroadcastToSpectators();
    TriggerAI();
}

void CoupServer::BroadcastToSpectators() {
    SendToSpectators([&] { return AnyRecord(CreateSpectatorGameData(CurrentGame)); });
}

void CoupServer::SendToPlayer(const std::string& player) {
    const CoupPlayer* p = FindPlayer(CurrentGame, player);
    if (!p || p->ExitInGame || IsRobotName(player)) {
        TriggerAI();
        return;
    }
    SendToEachPlayer({player}, [&](const std::string& id) { return AnyRecord(CreatePlayerGameData(CurrentGame, id)); });
    TriggerAI();
}

void CoupServer::Finish() {
    _ended = true;
    Timers().CancelAllTimers();
    if (ai) ai->ClearGameState();
}

void CoupServer::TriggerAI() {
    if (ai && !CurrentGame.EndGame) ai->TriggerAI(CurrentGame);
}

}  // namespace pelmix::coup
