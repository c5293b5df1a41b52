// What the IW table's touches and buttons do: each becomes one move, or opens or closes one of the table's panels.
#include <algorithm>

#include "client/core/client_code.h"
#include "games/roles/iw/rules.h"
#include "games/roles/iw/table/iw_table.h"
#include "games/roles/iw/table/iw_texts.h"

namespace pelmix::iw {
namespace {

// In seconds, counted from the latest emoji sent.
constexpr double EmojiButtonsBack = 2;

}  // namespace

// Callers fill in only what the move is about; the sender, his room, his seat and the state he was
// looking at are stamped here. A spectator sends nothing, whichever button calls.
void IWTable::SendToServer(IW_Move info) {
    if (_isSpectator) return;
    info.UserID = MyId();
    info.RoomID = _roomID;
    info.ID = _id;
    info.State = _lastInfo.State;
    _client.SendDataToServer(Net_IW_Move{std::move(info)});
}

void IWTable::Touch(int number) {
    Icon* icon = IconOf(number);
    if (!icon || !icon->Touchable || !_myInfo || _myInfo->IsDead) return;
    const IW_Game& info = _lastInfo;
    using enum PlayerMoveType;
    auto send = [&](PlayerMoveType type) { SendToServer({.TargetID = number, .Type = type}); };
    // The first flag that holds decides what the touch means, and with none set it offers a
    // challenge. An emergency takes touches as guesses only until the Doctor is asked.
    if (info.KIAS) {
        send(KIAS);
    } else if (info.Voting) {
        send(Voting);
    } else if (info.WaitForShooting) {
        send(Shoot);
    } else if (info.Emergency && !info.DoctorSaveRequest) {
        send(GuessDoctor);
        // The seats stay open after a guess, so touching 4 and then 7 sends both and leaves the
        // mark on 7 alone.
        ForEachIcon([&](Icon& seat) { seat.Doctor = seat.ID == number; });
        _exchangeResult = ExchangeResult::None;
    } else if (info.WaitForSetRoomTarget) {
        send(Room911);
        // Closes the seats at once, before the server has answered, so a second touch cannot name
        // another guest.
        AllUntouchable(true);
    } else if (info.RaienhartNobat) {
        // No move goes out yet: the seat is remembered until a role is picked, and
        // SendRaienhartGuess sends the two together.
        _raienhartTargetID = number;
        _raienhartPanel = true;
        AllUntouchable(true);
    } else {
        send(GiveChallenge);
    }
    DrawSeats();
    emit changed();
}

// Target 0 names nobody: it asks for the right to shoot, and the target follows from Touch once
// the state waits for it. SendRoomReques works the same way.
void IWTable::SendShootReques() {
    SendToServer({.TargetID = 0, .Type = PlayerMoveType::Shoot});
}

void IWTable::SendRoomReques() {
    SendToServer({.TargetID = 0, .Type = PlayerMoveType::Room911});
}

void IWTable::EndTalk() {
    SendToServer({.Type = PlayerMoveType::EndTalk});
}

void IWTable::EndRoom() {
    SendToServer({.Type = PlayerMoveType::EndRoom});
}

void IWTable::SendSide(int side) {
    SendToServer({.TargetID = side, .Type = PlayerMoveType::Side});
    _keslerPanel = _khalabanPanel = false;
    emit changed();
}

void IWTable::ExchengeWeapon(int index) {
    SendToServer({.TargetID = index, .Type = PlayerMoveType::ExchengeWeapon});
    // The button is hidden only until the next private room state, where PrivateRoomStep works it
    // out again.
    if (index == 1) _exchangeButton = false;
    _exchangeQuestion = false;
    emit changed();
}

void IWTable::SendDoctorSaveReques(int answer) {
    SendToServer({.TargetID = answer, .Type = PlayerMoveType::DoctorSave});
    _doctorPanel = false;
    emit changed();
}

void IWTable::SendRaienhartGuess(const QString& role) {
    // Sent first, as the remembered seat is cleared below.
    SendToServer({.TargetID = _raienhartTargetID, .Type = PlayerMoveType::Raienhart, .RaienhartRole = ToStd(role)});
    AllUntouchable(false);
    _raienhartTargetID = 0;
    _raienhartPanel = false;
    DrawSeats();
    emit changed();
}

void IWTable::CloseRaienhart() {
    _raienhartPanel = false;
    _raienhartTargetID = 0;
    // Touch closed the seats when it opened the panel, so leaving without a guess has to open them
    // again while the turn lasts.
    if (_lastInfo.RaienhartNobat) LivingOthersTouchable();
    DrawSeats();
    emit changed();
}

void IWTable::SendEmoji(int emojiId) {
    SendToServer({.Type = PlayerMoveType::Emoji, .EmojiID = emojiId});
    _emojiPad = false;
    _emojiButtons = false;
    // Only the newest send brings the buttons back: with sends at 0 s and 1.5 s, the first timer
    // finds its number outdated at 2 s and the second shows them at 3.5 s.
    const int run = ++_emojiSends;
    Later(EmojiButtonsBack, [this, run] {
        if (run == _emojiSends) _emojiButtons = true;
    });
    emit changed();
}

void IWTable::EmojiPanelControl() {
    _emojiPad = !_emojiPad;
    emit changed();
}

void IWTable::ONRoleHelp() {
    _helpShown = true;
    // Page -1 stands for no role, and leaves the title and text empty.
    _helpPage = _myInfo ? RoleHelpPage(_myInfo->Name) : -1;
    emit changed();
}

void IWTable::CloseRoleHelp() {
    _helpShown = false;
    emit changed();
}

void IWTable::ONInquiryManager() {
    if (_lastInfo.Inquiries.empty()) return;
    _activeInquiry = 0;
    SetLastInquiry(0);
    _inquiryBrowser = true;
    SetInquiryMangerbuttonsState();
    emit changed();
}

void IWTable::NextInquiry(int index) {
    // The argument is a step, such as 1 or -1, not a position; a step past either end changes
    // nothing.
    const int next = _activeInquiry + index;
    if (next < 0 || next >= static_cast<int>(_lastInfo.Inquiries.size())) return;
    _activeInquiry = next;
    SetLastInquiry(next);
    SetInquiryMangerbuttonsState();
    emit changed();
}

void IWTable::CloseInquiry() {
    _inquiryBrowser = _inquiryShown = false;
    emit changed();
}

void IWTable::CloseDialogs() {
    _exchangeResult = ExchangeResult::None;
    _partizanSide = _gashtapoSide = false;
    emit changed();
}

void IWTable::SetLastInquiry(int index) {
    const std::vector<InquiryInfo>& inquiries = _lastInfo.Inquiries;
    if (index < 0 || index >= static_cast<int>(inquiries.size())) return;
    const InquiryInfo& inquiry = inquiries[index];
    // The order of the two deaths is not shown.
    const bool swap = _client.GetRandom().Next(2) == 1;
    // The draw is repeated at each call, so an inquiry paged to again may show its sides the other
    // way round.
    _inquirySide1 = ToQt(MainSide(swap ? inquiry.Side2 : inquiry.Side1));
    _inquirySide2 = ToQt(MainSide(swap ? inquiry.Side1 : inquiry.Side2));
    _inquiryWeapons = inquiry.UsedWeapons;
    _inquiryPelaks = inquiry.UsedPelak911s;
    _inquiryManagerWeapons = inquiry.ManagerWeapons;
}

void IWTable::SetInquiryMangerbuttonsState() {
    // With three inquiries, forward is offered at 0 and 1, back at 1 and 2.
    _inquiryNext = _activeInquiry + 1 < static_cast<int>(_lastInfo.Inquiries.size());
    _inquiryBack = _activeInquiry > 0;
    _inquiryCaption = ToQt(InquiryCaption(_activeInquiry, ToStd(_inquiryCaption)));
}

}  // namespace pelmix::iw
