#include "games/bluffing/coup/views.h"

#include "games/bluffing/coup/rules.h"

namespace pelmix::coup {

namespace {

CoupGame CommonView(const CoupGame& game) {
    CoupGame view;
    view.RoomID = game.RoomID;
    view.Plus = game.Plus;
    view.Bazras = game.Bazras;
    view.Anarshist = game.Anarshist;
    view.Nobat = game.Nobat;
    view.State = game.State;
    view.NewTime = game.NewTime;
    view.ActivePlayer = game.ActivePlayer;
    view.UsedRole1 = game.UsedRole1;
    view.UsedRole2 = game.UsedRole2;
    view.LastActionResult = game.LastActionResult;
    view.ActionState = game.ActionState;
    view.Challenge = game.Challenge;
    view.ChallengeStarter = game.ChallengeStarter;
    view.ChallengeTarget = game.ChallengeTarget;
    view.ChallengeWinner = game.ChallengeWinner;
    view.TargetPlayer = game.TargetPlayer;
    view.ChallngeWinnerShowedCard = game.ChallngeWinnerShowedCard;
    view.EndGame = game.EndGame;
    view.WinnerPlayer = game.WinnerPlayer;
    view.AnarshistUsedPlayers = game.AnarshistUsedPlayers;
    view.WinnerOfChallenge = game.WinnerOfChallenge;
    for (const CoupPlayer& p : game.Players) {
        CoupPlayer copy;
        copy.Name = p.Name;
        copy.Alive = p.Alive;
        copy.Coin = p.Coin;
        copy.Confirm = p.Confirm;
        copy.Faction = p.Faction;
        copy.ChangedCardId = p.ChangedCardId;
        copy.DestryedCards = p.DestryedCards;
        view.Players.push_back(std::move(copy));
    }
    return view;
}

bool SeesShownCard(const CoupGame& game, std::string_view viewer) {
    return viewer == game.ActivePlayer || viewer == game.TargetPlayer;
}

}  // namespace

CoupGame CreatePlayerGameData(const CoupGame& game, std::string_view viewer) {
    CoupGame view = CommonView(game);
    if (const CoupPlayer* own = FindPlayer(game, viewer)) FindPlayer(view, viewer)->Cards = own->Cards;
    if (viewer == game.ActivePlayer) view.ServerSendedCards = game.ServerSendedCards;
    if (game.UsedRole1 == "Bazras" && SeesShownCard(game, viewer)) view.BazrasSendedCard = game.BazrasSendedCard;
    return view;
}

CoupGame CreateSpectatorGameData(const CoupGame& game) {
    return CommonView(game);
}

}  // namespace pelmix::coup
