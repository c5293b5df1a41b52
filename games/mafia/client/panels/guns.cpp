// The rifleman's guns: handing them out by night, firing them by day, and the log of the shots.
#include "client/core/client_code.h"
#include "games/mafia/client/panels/role_panels.h"

namespace pelmix::mafia {
namespace {

// A shot refused for its phase gets the short notice; a stopped game or the shooter's own death
// gets the long one.
constexpr float ShortNoticeSeconds = 3;
constexpr float LongNoticeSeconds = 30;

}  // namespace

// Arms the living seats, the player's own among them. The dialog is built when a seat is tapped,
// so it shows the gun counts of that moment and not those from when the seats were armed.
void RolePanels::ShowRiflemanPanel() {
    _table.ArmSeats(IsAlive, [this](Seat& seat) {
        const auto give = [this, id = seat.userId](Code gun) {
            // The gun and the user id are held by value, because the choice runs after the tap's
            // handler and its `seat` reference are gone.
            return [=, this] {
                _table.SendAdditionalActionToServer(gun, {id});
                _table.SelectedToNightTargetManager(IconBank::IconName::Gun, id);
            };
        };
        const int realGuns = _table.IamRiflemanAndMyRealShotsCountIs;
        Dialog popUp{.Name = "giveGun",
                     .Text = " جنگی : " + std::to_string(realGuns) +
                             " مشقی  : " + std::to_string(_table.IamRiflemanAndMyFakeShotsCountIs),
                     .Choices = {{"fake", "دادن گان مشقی", give(Code::Rifleman2_Fake)}},
                     .UserId = seat.userId};
        // With no real gun left, or on the player's own seat, the dialog offers just the fake gun
        // and the way out.
        if (realGuns > 0 && !_table.IsMe(seat.userId))
            popUp.Choices.push_back({"real", "دادن گان جنگی", give(Code::Rifleman2_Real)});
        popUp.Choices.push_back({"cancel", "بستن"});
        OpenForPhase(std::move(popUp));
    });
}

// The first test that fails gives its notice and ends the check, so a dead player who tries at
// night reads about the time and not about his death.
bool RolePanels::MayShootNow() {
    const auto refuse = [this](const char* reason, float seconds) {
        _table.Client.TimerWindowseOpen(reason, seconds);
        return false;
    };
    if (!_table.IsIn({Times::Day, Times::ChallengeTime})) return refuse("اکنون زمان شلیک نیست", ShortNoticeSeconds);
    if (_table.IsStoppedGame) return refuse("بازی استپ شده امکان شلیک نیست", LongNoticeSeconds);
    if (_table.IsDie) return refuse(" کشته شدی امکان شلیک نیست", LongNoticeSeconds);
    return true;
}

void RolePanels::PlayShotForTargetOfRifleman() {
    // This must come before the flag is cleared below, or a refused attempt would cost the player
    // his shot.
    if (!MayShootNow()) return;
    // Copied before the flag is cleared, since the choice of what to arm still needs it. With both
    // shots in hand the real one goes first and the next call takes the fake one.
    const bool isReal = _table.iHaveRealShot;
    // `std::exchange` clears the chosen flag and returns its old value: with neither shot in hand
    // nothing is sent, and a second press cannot spend the same shot twice.
    if (!std::exchange(isReal ? _table.iHaveRealShot : _table.iHaveFakeShot, false)) return;
    _table.SendAdditionalActionToServer(Code::SelectGun, {_table.myUserId});
    isReal ? InitializeRealShotCitizianShot() : InitializeFakeShotCitizianShot();
}

void RolePanels::InitializeRealShotCitizianShot() {
    if (!MayShootNow()) return;
    _table.ArmSeats(_table.LivingOthers(), [this](Seat& seat) {
        // The seats stay armed after this method returns, so the phase may have moved on by the
        // time of the tap. In `Vasiat` the tap sends nothing, but still disarms the seats.
        if (_table.gameTime != Times::Vasiat)
            _table.SendAdditionalActionToServer(Code::KillPlayerWithRealRiflemanShot, {seat.userId});
        _table.RemoveAllListenersOfProfiles();
    });
}

void RolePanels::InitializeFakeShotCitizianShot() {
    if (MayShootNow()) _table.ArmSeatsOnce(_table.LivingOthers(), Code::KillPlayerWithFakeRiflemanShot);
}

void RolePanels::ShowRiflemanQueryPanel() {
    const auto nameOf = [this](const std::string& id) { return _table.Client.GetProfile(id).Name.Str(); };
    Dialog log{.Name = "gunLog", .Arrangement = Dialog::Layout::List};
    for (const RiflemanTargetsData& shot : _table.gameData.RiflemanTargetsDatas) {
        if (shot.Target == NoPlayer) continue;
        // The names count the rows listed so far, so they run on as shot0, shot1 even where an
        // entry without a target was skipped.
        log.Choices.push_back({.Name = "shot" + std::to_string(log.Choices.size()),
                               .Label = nameOf(shot.UserID) + " شلیک کرد به " + nameOf(shot.Target) + " با " +
                                        (shot.IsFakeWeapon ? "تیر مشقی" : "تیر جنگی"),
                               .Icon = shot.IsFakeWeapon ? "crosshairs" : "crosshairs-gps"});
    }
    log.Text = log.Choices.empty() ? "هنوز کسی شلیک نکرده است" : "شلیک‌های این بازی";
    _table.Open(std::move(log));
}

}  // namespace pelmix::mafia
