/*
 * Decides how much of a Coup game leaves the server for each kind of viewer. Player and spectator
 * views both start from CommonView, which copies the public fields into a blank game;
 * CreatePlayerGameData then adds the secrets that this viewer may see. Hands works the other way:
 * it points into the live state instead of copying it.
 */
#include "games/bluffing/coup/views.h"

#include "games/bluffing/coup/rules.h"
#include "games/bluffing/coup/server.h"

namespace pelmix::coup {

namespace {

// Because the view starts blank, a field added to CoupGame or CoupPlayer stays hidden until a line
// here copies it. Hands, the pile, the drawn cards and the card shown to the inspector are left
// out on purpose.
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
    // The second lookup finds him whenever the first does, since CommonView copies all players
    // with their names. A viewer outside the game keeps the common view.
    if (const CoupPlayer* own = FindPlayer(game, viewer)) FindPlayer(view, viewer)->Cards = own->Cards;
    if (viewer == game.ActivePlayer) view.ServerSendedCards = game.ServerSendedCards;
    if (game.UsedRole1 == "Bazras" && SeesShownCard(game, viewer)) view.BazrasSendedCard = game.BazrasSendedCard;
    return view;
}

CoupGame CreateSpectatorGameData(const CoupGame& game) {
    return CommonView(game);
}

AnyRecord CoupTurns::View(const State& state, const Viewer& viewer) {
    switch (viewer.What) {
        case Viewer::Kind::Player: return CreatePlayerGameData(state.Game, viewer.UserId);
        case Viewer::Kind::Spectator: return CreateSpectatorGameData(state.Game);
        // The record gets the whole game, with all hands and the pile.
        case Viewer::Kind::Record: return state.Game;
        default: return {};
    }
}

// The active player can appear twice, once with his own hand and once with the drawn cards. The
// pointers lead into `state`, so they hold only as long as its players and card lists stay in
// place.
std::vector<OwnedHand<std::vector<std::string>>> CoupTurns::Hands(State& state) {
    auto hands = HandsOf(state.Game.Players, &CoupPlayer::Name, &CoupPlayer::Cards);
    hands.push_back({state.Game.ActivePlayer, &state.Game.ServerSendedCards});
    hands.push_back({"", &state.Game.Cards});
    return hands;
}

// Cards may be replaced only while a plain turn is waiting. In other states a claim, a choice of
// cards or the close of a turn may still depend on them. The player asked about makes no
// difference.
bool CoupTurns::Redealable(const State& state, const std::string&) {
    return state.Game.State == GameState::Normal && state.Game.ServerSendedCards.empty() && !state.Game.EndGame;
}

}  // namespace pelmix::coup
