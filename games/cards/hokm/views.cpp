/*
 * Builds the records that show a game to its viewers. TableView fills the part without the
 * players' own cards, and PlayerView and SpectatorView each take that record and adjust it.
 * HokmTurns::View picks among them by the kind of viewer, mostly from the last event kept in the
 * state's Pace. Hands and Redealable give the turn loop access to the cards themselves.
 */
#include "games/cards/hokm/views.h"

#include <algorithm>

#include "games/cards/hokm/turns.h"

namespace pelmix::hokm {

// Copies the hands in seat order, so later changes to the game do not reach the result.
std::vector<VaraMonde> RevealHands(const hokmdavar& game) {
    std::vector<VaraMonde> hands;
    for (int seat = 0; seat < SeatCount; ++seat) hands.push_back({game.PlayerGame[seat], game.playervaraqlist[seat]});
    return hands;
}

Net_HokmCompleteGir TableView(const hokmdavar& game, Moment moment, const std::vector<VaraMonde>& revealed) {
    const bool isDeal = moment == Moment::HandStart || moment == Moment::FullDeal;
    // numdast goes out as 0 at both deals and after a played card. With a count of 5, a resolved
    // trick sends players 5, while SpectatorView turns it back to 0.
    return {.forceSpwan = isDeal ? 1 : 0,
            .numdast = isDeal || moment == Moment::CardPlayed ? 0 : game.numdast,
            .SN = game.SN,
            .endGame = moment == Moment::GameEnd,
            .numkoltem1 = game.numkoltem1,
            .numkoltem2 = game.numkoltem2,
            .numtem1 = game.numtem1,
            .numtem2 = game.numtem2,
            .sath = game.sath,
            .hokmnobat = game.hokmnobat,
            .hokmroomid = game.hokmroomid,
            .hokmhakem = game.hokmhakem,
            .hokmvaraq = game.hokmvaraq,
            .TartibPlayer = game.tartibplayer,
            .PlayerGame = game.PlayerGame,
            .bargrozamin = game.bargrozamin,
            .vm = revealed};
}

Net_HokmCompleteGir PlayerView(const hokmdavar& game, std::string_view player, Moment moment,
                               const std::vector<VaraMonde>& revealed) {
    Net_HokmCompleteGir view = TableView(game, moment, revealed);
    // Until the trump is named, only the hakem looks at his cards.
    view.selectHokmPanel = moment == Moment::HandStart && game.hokmhakem == player;
    // At the hand's start the other three players get an empty list; from the full deal on, each
    // gets his own cards.
    if (moment != Moment::HandStart || view.selectHokmPanel) view.playervaraqlist = HandOf(game, player);
    return view;
}

Net_HokmCompleteGir SpectatorView(const hokmdavar& game, Moment moment, const std::vector<VaraMonde>& revealed) {
    Net_HokmCompleteGir view = TableView(game, moment, revealed);
    view.IsSpectatorData = true;
    if (moment == Moment::TrickResolved) view.numdast = 0;
    return view;
}

AnyRecord HokmTurns::View(const State& state, const Viewer& viewer) {
    const Event& last = state.Pace.Last;
    switch (viewer.What) {
        // A newcomer gets the table as it stands, not the last event, so no deal is signalled and
        // no revealed hands are sent.
        case Viewer::Kind::Joining: return SpectatorView(state.Game, Moment::SpectatorJoined);
        // It shows no table, so it must not become what a reconnect is sent.
        case Viewer::Kind::Answered: return Net_sendtouservaraqlist{.varaqlist = HandOf(state.Game, viewer.UserId)};
        case Viewer::Kind::Player: return PlayerView(state.Game, viewer.UserId, last.What, last.Revealed);
        case Viewer::Kind::Spectator:
            // This is the plain table, without the IsSpectatorData mark that SpectatorView sets.
            if (state.ForSpectatorsOnly) return TableView(state.Game, Moment::HandStart);
            return SpectatorView(state.Game, last.What, last.Revealed);
        case Viewer::Kind::Record:
        default: break;
    }
    // The record does not depend on the last event: it holds all four hands at whatever moment it
    // is taken.
    return TableView(state.Game, Moment::SpectatorJoined, RevealHands(state.Game));
}

std::vector<OwnedHand<Cards>> HokmTurns::Hands(State& state) {
    std::vector<OwnedHand<Cards>> hands;
    for (int seat = 0; seat < SeatCount; ++seat) {
        // The pointer leads into the state, so a change made through it changes the game; it must
        // not be kept longer than the state.
        hands.push_back({state.Game.PlayerGame[seat], &state.Game.playervaraqlist[seat]});
    }
    return hands;
}

bool HokmTurns::Redealable(const State& state, const std::string&) {
    const hokmdavar& game = state.Game;
    // The leading side must be at least two tricks short. If TricksToWinHand is 7, a lead of 5
    // passes (6 < 7) and 6 does not (7 < 7).
    return game.hokmmarhale == Phase::Play && std::max(game.numtem1, game.numtem2) + 1 < TricksToWinHand;
}

}  // namespace pelmix::hokm
