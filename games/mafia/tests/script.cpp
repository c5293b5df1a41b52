/*
 * Turns one view of the moderator into the moves of all living players, sent one by one through
 * `Send`. Nothing is remembered between views: phase, speaker and targets are read afresh, so
 * playing the same view twice sends its moves twice.
 */
#include "games/mafia/tests/script.h"

namespace pelmix::mafia {

void Script::Play(const MafiaGameDataForClinet& view) const {
    using Code = AdditionalAction;
    std::vector<MiniMafiaGame> living = view.MiniMafiaGameList;
    std::erase_if(living, [](const MiniMafiaGame& seat) { return seat.IsKilled || seat.IsGod; });
    // Gives an empty id when no living player fits.
    const auto firstOf = [&](const std::function<bool(Rolls)>& test) {
        const auto seat = std::ranges::find_if(living, test, &MiniMafiaGame::MyRoll);
        return seat == living.end() ? std::string() : seat->UserId;
    };

    for (const MiniMafiaGame& seat : living) {
        const auto send = [&](Code code, UserIds target = {}) {
            MiniMafiaAction action(code, view.RoomID, seat.UserId);
            action.Target = std::move(target);
            action.SenderRoll = seat.MyRoll;
            Send({view.RoomID, action});
        };
        const bool speaks = seat.UserId == view.Nobat;
        const bool isScapegoatUp = view.Nobat == firstOf(IsScapegoat);
        // Only the first living player does this, on his own turn, and the last living one is his
        // target.
        if (view.GameTime == Times::Day && speaks && seat.UserId == living.front().UserId) {
            send(Code::Like);
            send(Code::Get_Challenge, {living.back().UserId});
        }
        if (view.GameTime == Times::VottingForGameQuery) send(Code::RequestGameQuery);
        if (view.GameTime == Times::VottingTime && isScapegoatUp) send(Code::Vot, {view.Nobat});
        if (view.GameTime == Times::VottingForRemovePlayer) send(Code::RemovePlayerVot, {view.Nobat});
        // Doctor and Detective both name the shooter, not the prey, so the save does not go to the
        // player being shot.
        if (view.GameTime == Times::Night && !view.IsFirstNight) {
            if (seat.UserId == view.UOMUId) send(Code::MafiaShot, {firstOf(IsPrey)});
            if (seat.MyRoll == Rolls::Doctor) send(Code::PowerfullDoctorSave, {view.UOMUId});
            if (seat.MyRoll == Rolls::Detective) send(Code::detectorQueryAction, {view.UOMUId});
        }
        // Comes last, so a speaker's other moves are sent before he gives up the turn.
        if (speaks && IsHasty) send(Code::ChaneNobatToNextPlayer);
    }
}

}  // namespace pelmix::mafia
