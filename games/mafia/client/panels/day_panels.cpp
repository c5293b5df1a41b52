// The day's small decisions: the kind of a challenge, the investigation, the last card and the representatives.
#include "client/core/client_code.h"
#include "games/mafia/client/panels/role_panels.h"
#include "games/mafia/client/roles/final_cards.h"

namespace pelmix::mafia {

void RolePanels::ShowSuperChallengeSelectionPanel(const std::string& targetUserId) {
    // Comes before the check of the target, so the seats are disarmed even when that player has no
    // seat.
    _table.RemoveAllListenersOfProfiles();
    if (!_table.GetProfile(targetUserId)) return;
    OpenForPhase({.Name = "challengeKind",
                  .Text = "میخواهید چه نوع چالشی بدهید؟\n(چالش پیشرفته نوبت را بلافاصله منتقل میکند)",
                  .Choices = {{"advanced", "چالش پیشرفته", Sending(Code::SuperChallengeBattle, {targetUserId})},
                              {"ordinary", "چالش معمولی", Sending(Code::Get_Challenge, {targetUserId})}},
                  .UserId = targetUserId});
}

// Only ending the investigation sends a message; "continue" has no action, as going on needs no
// word from this player.
void RolePanels::ShowSecendInvestigatorPanel() {
    OpenForPhase({"investigation",
                  "بازپرسی با رأی‌گیری میان دو متهم ادامه پیدا کند؟",
                  {{"continue", "ادامه"}, {"finish", "لغو بازپرسی", Sending(Code::NoContinueInvestion)}}});
}

void RolePanels::ShowSelectCardPanel(const std::vector<int>& usedCards) {
    const std::vector<int>& inPlay = _table.Client.MyRoom.room.IntList2;
    Dialog cards{.Name = "finalCard", .Text = "کارت حرکت آخر خود را انتخاب کنید", .Arrangement = Dialog::Layout::Pad};
    for (const FinalCartFace& card : FinalCartFaces) {
        // An empty list in the room record means that every card is in play. With cards 2 and 5 in
        // play and 5 already used, only card 2 is offered.
        const bool isInPlay = inPlay.empty() || std::ranges::count(inPlay, card.Number()) > 0;
        if (!isInPlay || std::ranges::count(usedCards, card.Number()) > 0) continue;
        const std::string number = std::to_string(card.Number());
        cards.Choices.push_back({number, card.Name, Sending(Code::UsedFinalCart, {number}), card.Icon});
    }
    // Without this test a player whose cards are all used would face a panel with nothing to
    // choose.
    if (!cards.Choices.empty()) OpenForPhase(std::move(cards));
}

void RolePanels::SelectPlayerForFinalCart_Godfather(int card) {
    // One card reveals the dead, so for it only dead players can be picked; for the others, only
    // living ones. The player's own seat is left out in both cases.
    const bool wantsTheDead = FinalCart{card} == FinalCart::RevealTheDead;
    ArmConfirmedPick([&](const Seat& seat) { return seat.isDie == wantsTheDead && !_table.IsMe(seat.userId); },
                     Code::SendTargetOfFinalCart);
}

void RolePanels::ShowSelectTargetOfNamaiandehUI() {
    _table.ShowMassageOnScreen_FUI(
        "لطفا در حین صحبت تارگت خود را نیز انتخاب کنید، در صورت عدم انتخاب تارگت، به صورت رندوم یک نفر به عنوان تارگت شما انتخاب میشود");
    // Armed for a single pick, which is sent at once without a confirming dialog.
    _table.ArmSeatsOnce(_table.LivingOthers(), Code::SelectTargetofNamaiandeh);
}

void RolePanels::SelectCover_Namaiandeh() {
    _table.ArmSeatsOnce(_table.LivingOthers(), Code::SelectCoverOfNamaiandeh);
}

// Needs exactly two representatives, as the refusal below reads both by index. Nothing is sent
// until a seat and then a direction are chosen.
void RolePanels::ActiveGodfatherVotInNamaiandeh(const UserIds& representatives) {
    if (representatives.size() != 2) return;
    // Keeps its own copy of the ids, because it runs at a later tap. The seats are looked up only
    // then, and if either is gone no message is shown.
    const auto refuse = [this, representatives] {
        const Seat* first = _table.GetProfile(representatives[0]);
        const Seat* second = _table.GetProfile(representatives[1]);
        if (!first || !second) return;
        _table.ShowMassageOnScreen_FUI(
            "نمیتوانید بازیکنان غیر نماینده را انتخاب کنید، فقط بازیکن شماره: " + std::to_string(first->MyIndex) +
            " یا " + std::to_string(second->MyIndex) + "را برای اعمال رای خیانت میتوانید انتخاب کنید ");
    };
    // Every living other player is armed, not just the two, so that a wrong tap gets an
    // explanation instead of silence.
    _table.ArmSeats(_table.LivingOthers(), [=, this](Seat& seat) {
        if (!Holds(representatives, seat.userId)) return refuse();
        // Builds the action for one button: the outer call fixes the direction, and the returned
        // function sends it with the copied id. Disarming the seats afterwards ends the choice
        // after one vote.
        const auto betray = [this, id = seat.userId](Code direction) {
            return [=, this] {
                _table.SendAdditionalActionToServer(direction, {id});
                _table.RemoveAllListenersOfProfiles();
            };
        };
        OpenForPhase({.Name = "betrayal",
                      .Text = "رأی خیانت، رأی تارگت این نماینده را زیاد کند یا کم؟",
                      .Choices = {{"increase", "افزایش رأی", betray(Code::IncreaseNamaiandehVot)},
                                  {"decrease", "کاهش رأی", betray(Code::decreaseNamaiandehVot)}},
                      .UserId = seat.userId});
    });
}

}  // namespace pelmix::mafia
