// Every fixed text the match shows: mode names, prompts, kill-feed phrases, end-of-match lines, lobby status and
// scoreboard headings. They are English; texts with {0}, {1} ... are filled by FormatText, and the <b>, <color> and
// <size> tags in them are part of the text.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelmix::shooter {

// The constants are views of literals, usable without an instance and valid for the whole run.
// FormatText takes its arguments as std::string, so a text from here that fills another's
// placeholder must be converted explicitly. When a text is reworded, its placeholder numbers must
// keep their meaning, since callers pass arguments by position.
struct zv_GameTexts {
    static constexpr std::string_view Players = "Players";
    static constexpr std::string_view TDM = "Team Death Match";
    static constexpr std::string_view FFA = "Free For All";
    static constexpr std::string_view CTF = "Capture The Flag";
    static constexpr std::string_view SND = "Search And Destroy";
    static constexpr std::string_view CP = "Cover Point";
    static constexpr std::string_view GR = "Gun Race";
    static constexpr std::string_view LSM = "Last Man Standing";
    static constexpr std::string_view ELIM = "Elimination";
    static constexpr std::string_view KC = "Kill Confirmed";
    static constexpr std::string_view PickUpMedicalKit = "Pick up medical kit";
    static constexpr std::string_view PickUpAmmoKit = "Pick up Ammo";
    // The order of arguments differs from the order in the sentence: the weapon is {0} and the key
    // is {1}. "Rifle" and "E" read "Press E for pick up Rifle", with the weapon's name in colour.
    static constexpr std::string_view PickUpWeapon = "Press {1} for pick up <color=#70ABFF>{0}</color>";
    static constexpr std::string_view PickUpWeaponEquipped = "<color=#70ABFF>{0}</color> is already equipped.";
    static constexpr std::string_view Touch = "Touch";
    static constexpr std::string_view OutOfAmmo = "Out of ammo";
    static constexpr std::string_view Reload = "Reload";
    static constexpr std::string_view LowAmmo = "Low Ammo";
    // The line break and the smaller size belong to the text, so the argument is just the name.
    static constexpr std::string_view PlayerStart = "PLAYER STAR:\n<size=8><color=black>{0}</color></size>";
    static constexpr std::string_view Killed = "Killed";
    static constexpr std::string_view HeadShot = "HeadShot!";
    static constexpr std::string_view JoinedInMatch = "Joined in the match";
    static constexpr std::string_view LeftOfMatch = "Left of match";
    static constexpr std::string_view CommittedSuicide = "Has committed suicide";
    static constexpr std::string_view DeathByFall = "Death by Fall";
    static constexpr std::string_view KilledEnemy = "Killed Enemy";
    static constexpr std::string_view HeatShotBonus = "HeadShot Bonus";
    // Ends in a space so that what is joined in can be appended directly.
    static constexpr std::string_view JoinIn = "Join in ";
    // Takes three arguments: the leading player's name, then his progress and the goal. "Nima",
    // "3" and "12" show "Nima | 3/12" on the second line.
    static constexpr std::string_view GRPlayerWinning =
        "PLAYER WINNING:\n<size=10><color=black>{0} | {1}/{2}</color></size>";
    static constexpr std::string_view NoLimit = "No Limit";
    static constexpr std::string_view Spectating = "Spectating";
    static constexpr std::string_view KillingInAction = "KILLED IN ACTION";
    // The size tag closes before the "s", so the number is large and the unit after it is not. The
    // argument is the bare number: "5" shows as "5s".
    static constexpr std::string_view KillZoneMessage =
        "Return to the battlefield in\n<color=red><size=25>{0}</size>s</color>";
    static constexpr std::string_view ServerMesagge = "[Server]";
    // Has no placeholder: the prefix and both key letters are fixed in the text, so it is shown as
    // it stands.
    static constexpr std::string_view OpenChatStart = "[Server]: Press 'T' or 'Y' for open chat box";
    static constexpr std::string_view NoOneWonName = "No One";
    static constexpr std::string_view AFKWarning = "You are AFK, you will be kicked in: {0}";
    // This line and the next end in "in" without a placeholder, so the countdown's number has to
    // be shown beside them, not passed to FormatText.
    static constexpr std::string_view FinalOneMatch = "Return to Lobby in";
    static constexpr std::string_view FinalRounds = "Next Round in";
    static constexpr std::string_view FinalWinner = "Won this round!";
    static constexpr std::string_view NoRoomsCreated = "THERE ARE NOT ROOMS CREATED YET, CREATE ONE TO PLAY.";
    // The bold tags enclose the placeholder, so the count is passed without tags of its own.
    static constexpr std::string_view Spectators = "<b>{0}</b> SPECTATORS";
    // The players present come first and the number needed second: "2" and "4" read "2 OF 4".
    static constexpr std::string_view WaitingPlayers = "WAITING FOR PLAYERS <b>{0} OF {1}</b>";
    static constexpr std::string_view RespawnIn = "RESPAWN IN: {0}";
    static constexpr std::string_view LoadingLocalContent = "LOADING LOCAL GAME CONTENT...";
    static constexpr std::string_view ConnectingToGameServer = "CONNECTING TO THE SERVER...";
    // Only the cause is filled in; the heading and the line above it are fixed. The cause may be
    // of any length, as nothing follows it.
    static constexpr std::string_view DisconnectCause =
        "<size=25><b>OPPS!</b></size>\nCOULD NOT CONNECT TO THE SERVER.\nCAUSE: {0}";
    static constexpr std::string_view StartingOfflineRoom = "STARTING OFFLINE ROOM...";
    static constexpr std::string_view StartingMatch = "STARTING MATCH...";
    static constexpr std::string_view QuitGameConfirmation =
        "<b>Quit game?</b>\n\nAre you sure you want to quit the game?";
    static constexpr std::string_view WaitingTeamBalance = "Waiting for balance team players";
    static constexpr std::string_view CaptureTheFlag = "Has capture Flag";
    // The argument stands before the word "flag", so it names whose flag it is, without repeating
    // that word.
    static constexpr std::string_view ObtainedFlag = "Obtained at the {0} flag";
    static constexpr std::string_view CoverPointTime = "TAKING POINT IN: <b>{0}</b>";
    static constexpr std::string_view FireTypeAuto = "AUTO";
    static constexpr std::string_view FireTypeSemi = "SEMI";
    static constexpr std::string_view FireTypeSingle = "SINGLE";
    // Picked by position: 0 is "Disable", 1 is "Enable" and 2 is "Force Enable", so a new order
    // would change what a stored index shows. A static member that is const but not constexpr
    // needs inline to be defined inside the struct.
    static inline const std::array<std::string_view, 3> AntiStropicOptions{"Disable", "Enable", "Force Enable"};
    static constexpr std::string_view RoomsCreated = "<b>ROOMS CREATED:</b> {0}";
    static constexpr std::string_view PlayersOnline = "<b>PLAYERS ONLINE:</b> {0}";
    static constexpr std::string_view PlayersPlaying = "<b>PLAYERS PLAYING:</b> {0}";
    static constexpr std::string_view PlayersInLobby = "<b>PLAYERS IN LOBBY:</b> {0}";
    static constexpr std::string_view KickConfirmation = "{0} HAS BEEN KICKED!";
    static constexpr std::string_view KickFailed = "{0} HAS NOT BEEN KICKED!";
    static constexpr std::string_view VoteBy = "VOTE BY: {0}";
    // The quotes are part of the text and set the name apart from the question.
    static constexpr std::string_view KickQuestion = "KICK '{0}'?";
    static constexpr std::string_view YouVote = "YOU VOTE {0}";
    static constexpr std::string_view Kills = "Kills";
    static constexpr std::string_view Deaths = "Deaths";
    static constexpr std::string_view Score = "Score";
    static constexpr std::string_view TimePlayed = "Time Played";
    // The plus sign is already here, so the argument is the bare figure: "120" gives "Win Match:
    // +120".
    static constexpr std::string_view WinMatch = "Win Match: +{0}";
    static constexpr std::string_view TotalScore = "Total Score";
    // A function, unlike the constants around it, because a vector allocates when it is built; the
    // list is made at the first call and the same one is returned afterwards.
    static const std::vector<std::string_view>& RandomNames();

    static constexpr std::string_view OpenDoor = "Open door";
    static constexpr std::string_view CloseDoor = "Close door";
    static constexpr std::string_view JumpOffLadder = "Jump off of ladder";
    static constexpr std::string_view TryAgain = "Try again";
    static constexpr std::string_view Ok = "Ok";
    static constexpr std::string_view AnotherSessionOpen = "Your account has connected from another game session.";
    static constexpr std::string_view FinishingUp = "FINISHING UP...";
    static constexpr std::string_view VerifyingSession = "VERIFYING PLAYER SESSION...";
    static constexpr std::string_view ChangeRegionAsk = "Change server region?";
    static constexpr std::string_view LeaveMatchWarning = "ARE YOU SURE TO LEAVE THE MATCH?";
    static constexpr std::string_view LeaveRoomConfirmation = "Are you sure to leave this room?";
    static constexpr std::string_view EnterAsSpectator = "Are you sure to enter as spectator?";
};

// Puts the arguments in place of {0}, {1} and so on; a placeholder with no argument stays as it is.
std::string FormatText(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace pelmix::shooter
