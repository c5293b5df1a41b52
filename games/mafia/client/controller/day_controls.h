// What every player does by day: votes, reactions, challenges, colour marks, passing the turn; and the mayor's panel.
#pragma once

#include "games/mafia/client/controller/table_context.h"

namespace pelmix::mafia {

// The buttons that apply now, the most pressing first.
std::vector<Choice> TurnButtons(TableContext& ctx);
// The colour marks and the anarchist's bomb, which arm the seats.
std::vector<Choice> SeatPickButtons(TableContext& ctx);

// With the second voting system everybody votes at once, by tapping seats; a second tap takes the vote back.
void InitializeVotSystem_2(TableState& table);

bool OffersLikes(const TableState& table);
bool OffersStickers(const TableState& table);
void SendLikeDisLike(TableState& table, bool like);
void SendStickerToServer(TableState& table, int stickerId);

// The speaker may grant the challenge that this seat asks for.
bool CanApplayChallengeRequest(const TableState& table, const ProfileShower& seat);
void GetChallengeRequest(TableContext& ctx, const ProfileShower& seat);

// While he speaks, a player may mark the others green or red for all to see.
bool OffersColorMark(const TableState& table, const ProfileShower& seat);
void AskForColorMark(TableState& table, const ProfileShower& seat);

void ShowMaylorPanel(TableState& table);
void HideMaylorPanel(TableState& table);

}  // namespace pelmix::mafia
