// All that the controller, the table screen and the role panels share while a Mafia table is shown. They change it
// freely; the screen reads it anew after every record, tap and choice, and whatever changes it at another time says
// so with `Changed`.
#pragma once

#include <algorithm>
#include <string_view>

#include "client/lobby/icon_bank.h"
#include "games/mafia/client/state/audio_type.h"
#include "games/mafia/client/state/dialog.h"
#include "games/mafia/client/state/seat.h"
#include "games/mafia/model/action.h"
#include "games/mafia/model/roles.h"
#include "games/mafia/model/view.h"
#include "platform/async/event.h"

namespace pelmix {
class ClientCode;
}

namespace pelmix::mafia {

inline constexpr int MaxSeats = 24;

// What is known of the game in progress. It starts afresh with each table.
struct TableFacts {
    MafiaGameDataForClinet gameData;  // the last state; while a state is being applied, already that one
    std::string myUserId;
    std::string MyRoomId;
    std::string RoomID;
    Rolls MyRoll = Rolls::OrdinaryCitizen;
    bool IamGod = false;
    bool IsSee = false;  // is a spectator
    bool IsDie = false;
    std::string Nobat;  // who has the floor
    Times gameTime = Times::Day;
    bool IsStoppedGame = false;
    bool isNatashaii = false;
    bool InThePrison = false;
    bool IsVoted = true;
    bool iHaveRealShot = false;
    bool iHaveFakeShot = false;
    int IamRiflemanAndMyRealShotsCountIs = 0;
    int IamRiflemanAndMyFakeShotsCountIs = 0;
    int CountOfPlayersInDefence = 0;
    std::vector<KilledRollSaver> killedRolls;
    std::string ownerActionUserId;             // the player whose role a thief is acting with
    std::vector<Rolls> allRollsInRoom;         // shuffled with every state
    std::vector<Rolls> allRollsInRoom_static;  // by side, then by name

    // The seats in play: the near seat first, then round the table. Keep ids, not references, across states.
    std::vector<ProfileShower> activedProfiles;

    // The timeline runs out at `targetTime`; `totalTime` is its full length.
    Duration targetTime{};
    Duration totalTime{};

    struct Banner {
        int Id = 0;
        std::string Text;
        Duration Until{};
    };
    std::vector<Banner> Banners;
    std::vector<Dialog> Dialogs;
};

class TableState : public TableFacts {
public:
    using Seat = ProfileShower;
    using SeatTest = std::function<bool(const Seat&)>;
    using SeatTap = std::function<void(Seat&)>;

    explicit TableState(ClientCode& client) : Client(client) {}

    void Reset() { static_cast<TableFacts&>(*this) = {}; }
    Duration Now() const;

    bool IsMe(std::string_view userId) const { return !userId.empty() && userId == myUserId; }
    bool IsMyTurn() const { return IsMe(Nobat); }
    bool IsModerator() const { return MyRoll == Rolls::God && !IsSee; }
    bool IsMafia() const { return GetRollGroup(MyRoll) == Group::Mafia; }
    bool IsIn(std::initializer_list<Times> phases) const { return std::ranges::find(phases, gameTime) != phases.end(); }
    // These three are null where there is none. A moderator and a spectator have no seat.
    const MiniMafiaGame* GetMyData(std::string_view userId) const;
    Seat* GetProfile(std::string_view userId);
    const Seat* GetProfile(std::string_view userId) const;

    // Drops what a spectator would send, and the removal votes and challenges of one under Natasha's spell.
    void SendAdditionalActionToServer(AdditionalAction code, std::vector<std::string> targets = {}, int number = 0);

    // Takes every seat's tap away. The moderator's taps are his seat menu's, and stay.
    void RemoveAllListenersOfProfiles();
    // Clears the taps, then gives one to each seat that passes the test.
    void ArmSeats(const SeatTest& pickable, const SeatTap& tap);
    // The same for a single pick, which is sent with this code and clears the taps again.
    void ArmSeatsOnce(const SeatTest& pickable, AdditionalAction code);
    // The usual test for those two: alive, and not the own seat.
    SeatTest LivingOthers() const;

    void HideOnEverySeat(Mark mark);
    // Leaves the night-target marker on this seat alone, drawn with this icon.
    void SelectedToNightTargetManager(IconBank::IconName icon, std::string_view userId);
    void HideNightTargetSelected() { HideOnEverySeat(Mark::selectedToNightTarget); }
    // Adds the marker to one seat; the empty text clears every marker.
    void ShowNightTargetSelected(std::string_view userId);

    // A length of 0 or less stops the timeline.
    void SetTimeLine(int seconds);
    // A banner that leaves the seats free to tap and goes by itself. Spectators see none.
    void ShowMassageOnScreen_FUI(std::string message);
    // Only writes to the log.
    void ShowMassageOnScreen(const std::string& message) const;
    void PlaySFX(AudioType type) const { SoundRequested(type); }

    // Every dialog also has a close button, which chooses nothing.
    void Open(Dialog dialog);
    void Close(std::string_view name);
    void Choose(std::string_view dialogName, std::string_view choiceName);
    // Opens the `QuestionPanel`.
    void Ask(std::string text, std::function<void()> yes, std::function<void()> no = {});

    ClientCode& Client;
    Event<AudioType> SoundRequested;
    // The state changed outside a record, a tap or a choice, as when a mark goes after a while.
    Event<> Changed;

private:
    int _lastBannerId = 0;
};

}  // namespace pelmix::mafia
