#include "games/cards/hokm/views.h"

namespace pelmix::hokm {

std::vector<VaraMonde> RevealHands(const hokmdavar& game) {
    std::vector<VaraMonde> hands;
    for (int seat = 0; seat < SeatCount; ++seat) hands.push_back({game.PlayerGame[seat], game.playervaraqlist[seat]});
    return hands;
}

Net_HokmCompleteGir TableView(const hokmdavar& game, Moment moment, const std::vector<VaraMonde>& revealed) {
    const bool isDeal = moment == Moment::HandStart || moment == Moment::FullDeal;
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
    if (moment != Moment::HandStart || view.selectHokmPanel) view.playervaraqlist = HandOf(game, player);
    return view;
}

Net_HokmCompleteGir SpectatorView(const hokmdavar& game, Moment moment, const std::vector<VaraMonde>& revealed) {
    Net_HokmCompleteGir view = TableView(game, moment, revealed);
    view.IsSpectatorData = true;
    if (moment == Moment::TrickResolved) view.numdast = 0;
    return view;
}

}  // namespace pelmix::hokm
