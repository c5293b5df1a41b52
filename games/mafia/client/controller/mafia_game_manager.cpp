/*
 * Ties the table to the life of its screen: showing and hiding wipe the state, each record is
 * passed on either as a full state or as one action code, and Update removes what has expired. The
 * caller has to keep calling Update, since banners and reactions do not end by themselves.
 */
#include "games/mafia/client/controller/mafia_game_manager.h"

#include "client/core/client_code.h"
#include "games/mafia/client/controller/event_table.h"
#include "games/mafia/client/controller/state_intake.h"

namespace pelmix::mafia {
namespace {

constexpr int ExperiencedLevel = 50;
constexpr float HintSeconds = 5;

}  // namespace

void MafiaGameManager::OnShown() {
    Forget();
    Voice.OFF_MicroPhone();
    // The exchange comes first, so the flag is set even for experienced players, and Forget leaves
    // it alone: the hint appears at most once per manager.
    if (std::exchange(_hasHintedAtProfiles, true) || Table.Client.SathShoterFull(MafiaTypeKey) >= ExperiencedLevel)
        return;
    Table.Client.TimerWindowseOpen("برای مشاهده مشخصات بازیکن روی اسم آن کلیک کنید", HintSeconds);
}

void MafiaGameManager::OnHidden() {
    Voice.LeaveTable();
    StopSoundRequested();
    Forget();
}

void MafiaGameManager::Forget() {
    Table.Reset();
    Switches = {};
    Arrows.RemoveAllArrow();
    Panels.Reset();
}

void MafiaGameManager::OnGameDataReceived(const Net_MafiaGame& record, bool isSpectator) {
    // Set before the record is passed on, because conditions such as FromMe and IAm read both
    // fields.
    Table.IsSee = isSpectator;
    Table.myUserId = Table.Client.MyId();
    if (record.Type == Net_MafiaGame::StateType) {
        if (record.MafiaGameData) DataFromServerReciver(*this, *record.MafiaGameData);
    } else if (record.MiniMafiaAction) {
        GetAdditionalActionFromServer(*this, *record.MiniMafiaAction);
    }
}

void MafiaGameManager::Update() {
    const Duration now = Table.Now();
    // A banner whose end equals the current time is already removed.
    std::erase_if(Table.Banners, [&](const TableFacts::Banner& banner) { return banner.Until <= now; });
    for (ProfileShower& seat : Table.activedProfiles) {
        if (seat.Reaction && seat.Reaction->Until <= now) seat.Reaction.reset();
    }
    const bool doctorPicks = Table.IsIn(
        {Times::Night, Times::VottingForRemovePlayer_Investigator, Times::Architect_DuelVoting, Times::Triple_Voting});
    if (Table.MyRoll == Rolls::Doctor && !doctorPicks) Table.HideNightTargetSelected();
}

}  // namespace pelmix::mafia
