// What each viewer is shown of a game. Every card that leaves the server passes through here.
#pragma once

#include "games/cards/hokm/rules.h"

namespace pelmix::hokm {

// What has just happened.
enum class Moment { HandStart, FullDeal, CardPlayed, TrickResolved, TableCleared, GameEnd, SpectatorJoined };

// The four hands as they are now, to be shown once a hand is decided.
std::vector<VaraMonde> RevealHands(const hokmdavar& game);

// The table without anybody's hand.
Net_HokmCompleteGir TableView(const hokmdavar& game, Moment moment, const std::vector<VaraMonde>& revealed = {});
Net_HokmCompleteGir PlayerView(const hokmdavar& game, std::string_view player, Moment moment,
                               const std::vector<VaraMonde>& revealed = {});
Net_HokmCompleteGir SpectatorView(const hokmdavar& game, Moment moment, const std::vector<VaraMonde>& revealed = {});

}  // namespace pelmix::hokm
