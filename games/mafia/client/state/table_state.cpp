/*
 * Carries out the operations on the shared table state: finding players and seats by id, sending
 * actions, arming seats for a tap, and keeping banners and dialogs. A pick runs from arming the
 * seats through the tap to the send, after which the taps are cleared. Every way of ending a
 * dialog here goes through `Choose`, and times are kept as deadlines on the client's clock.
 */
#include "games/mafia/client/state/table_state.h"

#include "client/core/client_code.h"
#include "games/mafia/model/records.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::mafia {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t MaxBanners = 3;

// Long enough to read it slowly.
Duration ReadingTime(const std::string& text) {
    // `size` counts bytes, and a Persian letter takes two in UTF-8: 50 such letters are 100 bytes,
    // so 6 s + 4 s = 10 s.
    return 6s + 40ms * static_cast<int>(text.size());
}

}  // namespace

Duration TableState::Now() const {
    return Client.GetClock().Now();
}

const MiniMafiaGame* TableState::GetMyData(std::string_view userId) const {
    const auto found = std::ranges::find(gameData.MiniMafiaGameList, userId, &MiniMafiaGame::UserId);
    return found == gameData.MiniMafiaGameList.end() ? nullptr : &*found;
}

const ProfileShower* TableState::GetProfile(std::string_view userId) const {
    const auto found = std::ranges::find(activedProfiles, userId, &Seat::userId);
    return found == activedProfiles.end() ? nullptr : &*found;
}

ProfileShower* TableState::GetProfile(std::string_view userId) {
    // `as_const` selects the const overload; without it this function would call itself without
    // end.
    return const_cast<Seat*>(std::as_const(*this).GetProfile(userId));
}

void TableState::SendAdditionalActionToServer(AdditionalAction code, std::vector<std::string> targets, int number) {
    const bool spellForbids = code == AdditionalAction::RemovePlayerVot || code == AdditionalAction::Get_Challenge;
    if (IsSee || (isNatashaii && spellForbids)) return;

    MiniMafiaAction action(code, MyRoomId, myUserId);
    action.OwnerActionUserId = ownerActionUserId;
    action.Number = number;
    action.SenderRoll = MyRoll;
    action.Target = std::move(targets);
    Client.SendDataToServer(Net_MafiaMove{.RoomID = RoomID, .MiniMafiaAction = std::move(action)});
}

void TableState::RemoveAllListenersOfProfiles() {
    if (IsModerator()) return;
    for (Seat& seat : activedProfiles) seat.Tap = nullptr;
}

void TableState::ArmSeats(const SeatTest& pickable, const SeatTap& tap) {
    if (IsModerator() || IsSee) return;
    for (Seat& seat : activedProfiles) seat.Tap = pickable(seat) ? tap : nullptr;
}

void TableState::ArmSeatsOnce(const SeatTest& pickable, AdditionalAction code) {
    // Clearing comes last because it also drops this seat's stored tap, which may hold the
    // captures in use here. The taps go even when the send was dropped.
    ArmSeats(pickable, [this, code](Seat& seat) {
        SendAdditionalActionToServer(code, {seat.userId});
        RemoveAllListenersOfProfiles();
    });
}

TableState::SeatTest TableState::LivingOthers() const {
    return [this](const Seat& seat) { return !seat.isDie && !IsMe(seat.userId); };
}

void TableState::HideOnEverySeat(Mark mark) {
    for (Seat& seat : activedProfiles) seat.Hide(mark);
}

void TableState::SelectedToNightTargetManager(IconBank::IconName icon, std::string_view userId) {
    HideNightTargetSelected();
    if (Seat* seat = GetProfile(userId)) {
        seat->Marker = IconBank::GetIcon(icon);
        seat->Set(Mark::selectedToNightTarget);
    }
}

// Unlike `SelectedToNightTargetManager`, this keeps the marks on other seats and the icon already
// in `Marker`.
void TableState::ShowNightTargetSelected(std::string_view userId) {
    if (userId.empty()) HideNightTargetSelected();
    if (Seat* seat = GetProfile(userId)) seat->Set(Mark::selectedToNightTarget);
}

void TableState::SetTimeLine(int seconds) {
    // A negative length counts as 0, so the deadline is then the present moment.
    totalTime = std::chrono::seconds(std::max(seconds, 0));
    targetTime = Now() + totalTime;
}

void TableState::ShowMassageOnScreen_FUI(std::string message) {
    if (IsSee || message.empty()) return;
    // A repeated text moves to the end with a fresh deadline. Removing it before the size check
    // keeps it from pushing out another: with A, B, C shown, B again gives A, C, B, while D gives
    // B, C, D.
    std::erase_if(Banners, [&](const Banner& banner) { return banner.Text == message; });
    if (Banners.size() == MaxBanners) Banners.erase(Banners.begin());
    // Must be worked out before `message` is moved from in the next statement.
    const Duration until = Now() + ReadingTime(message);
    Banners.push_back({++_lastBannerId, std::move(message), until});
}

void TableState::ShowMassageOnScreen(const std::string& message) const {
    const std::vector<std::string> parts = Split(message, "/");
    // The full form is "killer/victim/true"; anything with fewer than three parts is logged as it
    // stands.
    if (parts.size() < 3) return Log::Info("{}", message);
    const char* weapon = parts[2] == "true" ? "اسلحه واقعی" : "اسلحه مشقی";
    Log::Info("Player {} Killed Player {} By {}", parts[0], parts[1], weapon);
    Log::Info("بازیکن : {} کشته شد توسط {} با اسلحه {}", parts[0], parts[1], weapon);
}

void TableState::Open(Dialog dialog) {
    // The replaced dialog's `OnDisableAction` runs here, before the new dialog is in the list.
    Close(dialog.Name);
    Dialogs.push_back(std::move(dialog));
}

void TableState::Close(std::string_view name) {
    Choose(name, {});
}

void TableState::Choose(std::string_view dialogName, std::string_view choiceName) {
    const auto found = std::ranges::find(Dialogs, dialogName, &Dialog::Name);
    if (found == Dialogs.end()) return;
    // The dialog is taken out before its actions run, since they may open or close others and so
    // invalidate `found`. It also means that a second choice on it finds nothing, and that an
    // action can open a new dialog of the same name.
    const Dialog dialog = std::move(*found);
    Dialogs.erase(found);
    const auto choice = std::ranges::find(dialog.Choices, choiceName, &Choice::Name);
    // An unknown or empty choice name skips this step but still closes the dialog.
    if (choice != dialog.Choices.end() && choice->Action) choice->Action();
    if (dialog.OnDisableAction) dialog.OnDisableAction();
}

void TableState::Ask(std::string text, std::function<void()> yes, std::function<void()> no) {
    // Closing the panel without a choice runs neither `yes` nor `no`, and a new question closes an
    // open one in the same way.
    Open({QuestionPanel, std::move(text), {{"yes", "بله", std::move(yes)}, {"no", "خیر", std::move(no)}}});
}

}  // namespace pelmix::mafia
