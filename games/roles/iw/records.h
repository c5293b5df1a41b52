// What travels between the IW server and its tables.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::iw {

inline constexpr char GameKey[] = "ironwarden";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 16;
inline constexpr int PlayerCount = 10;

// A role as dealt. `Name` and `Side` are null in entries that the viewer may not see.
struct Role {
    Text Name;
    Text Side;  // "W", "B", "M", or "MW"/"MB" for a Moshtari who was given a weapon.
    int Health = 0;
    bool Mosalah = false;  // Armed: may give a weapon in a private room.
    int Bullets = 1;
    int Abilities = 0;  // The Doctor's saves, the Raienhart's guesses.
    int Pelak911 = 1;   // Private rooms he may still open.
};
PELMIX_RECORD(Role, "Role", Name, Side, Health, Mosalah, Bullets, Abilities, Pelak911);

struct PlayerIW : Role {
    std::string UserID;
    int ID = 0;  // 1-10, the place in `IW_Game::Players` plus one.
    bool IsDead = false;
    bool CanSpeak = false;
    bool CanListen = true;
    bool CanChallenge = true;
    bool Wounded = false;
    bool ExitInGame = false;
    std::vector<int> Votes;  // Whom he votes for at night; in a view, only in the viewer's own entry.
    int KIASVoteTargetID = 0;
};
PELMIX_DERIVED_RECORD(PlayerIW, Role, "PlayerIW", UserID, ID, IsDead, CanSpeak, CanListen, CanChallenge, Wounded,
                      ExitInGame, Votes, KIASVoteTargetID);

// An emoji sent in a speech, or the mark of the first night (`EmojiID` 1).
struct Emoji {
    Text UserID;
    int EmojiID = 0;
    int ID = 0;
};
PELMIX_RECORD(Emoji, "Emoji", UserID, EmojiID, ID);

// The private room that is open, or an empty one.
struct PrivateRoomInfo {
    int HostID = 0;
    int GuestID = 0;
    int GiverWeaponID = 0;
    int ReceiverWeaponID = 0;
    std::string GuestSide;
    bool WeaponExchanged = false;
    bool CanNotExchanged = false;  // Only in the update that reports a refused exchange.
    bool NotWeapon = false;        // Only in the update that reports the manager's stock empty.
};
PELMIX_RECORD(PrivateRoomInfo, "PrivateRoomInfo", HostID, GuestID, GiverWeaponID, ReceiverWeaponID, GuestSide,
              WeaponExchanged, CanNotExchanged, NotWeapon);

// The shown sides of the next two dead, in a random order, and the weapons and rooms used so far.
struct InquiryInfo {
    std::string Side1;
    std::string Side2;
    int UsedWeapons = 0;
    int ManagerWeapons = 0;
    int UsedPelak911s = 0;
};
PELMIX_RECORD(InquiryInfo, "InquiryInfo", Side1, Side2, UsedWeapons, ManagerWeapons, UsedPelak911s);

// The whole game on the server; a viewer gets a copy with only what he may know.
struct IW_Game {
    std::string RoomID;
    std::vector<PlayerIW> Players;
    int State = 0;  // 1 the first day, 2 the first night; then odd days, even nights and inquiries.
    int ShooterID = 0;
    int ShooterTargetID = 0;
    bool WaitForShooting = false;
    bool WaitForSetRoomTarget = false;
    bool GoDay = false;
    bool GoNight = false;
    bool Diss = true;
    bool Emergency = false;
    bool PrivateRoom = false;
    bool Voting = false;
    bool RaienhartNobat = false;
    bool RaienhartEnded = false;
    bool VotedKhalaban = false;
    bool NewInquiry = false;
    int RaienhartGuessPlayerID = 0;
    std::string TalkStarter;
    std::string Nobat;
    bool NewTime = false;
    int ManagerWeaponCount = 1;
    bool InChallenge = false;
    iw::Emoji Emoji;
    std::vector<int> GashtaposID;
    int UsedWeaponCount = 0;
    int UsedPelak911Count = 0;
    int TotalRoomsUsed = 0;
    int ChallengeManID = 0;
    bool DoctorSaveRequest = false;
    bool DoctorSaved = false;
    PrivateRoomInfo Room0900;
    std::string VotingStarter;
    std::vector<int> Votes = std::vector<int>(PlayerCount, 0);
    std::vector<InquiryInfo> Inquiries;
    std::vector<int> DeadedMansID;
    bool EndGame = false;
    std::string WinSide;  // "W", "B", "0" for no winner, empty while undecided.
    bool KIASWhithKhalaban = false;
    bool KIASWhithOutKhalaban = false;
    bool KIASWhithMoshtari = false;
    int KIASWitheManID = 0;
    bool KIAS = false;
    bool KIASAgine = false;
    int KIASTarget = 0;
    int RaienhartKilledID = 0;
    bool KhalabanGetedWeapon = false;
    std::vector<int> ReportedPlayers;
    bool CanGetEmojis = false;
    bool CanHeadShootW = true;
    bool CanHeadShootB = true;
    bool Raienhartedissucssful = false;
};
PELMIX_RECORD(IW_Game, "IW_Game", RoomID, Players, State, ShooterID, ShooterTargetID, WaitForShooting,
              WaitForSetRoomTarget, GoDay, GoNight, Diss, Emergency, PrivateRoom, Voting, RaienhartNobat,
              RaienhartEnded, VotedKhalaban, NewInquiry, RaienhartGuessPlayerID, TalkStarter, Nobat, NewTime,
              ManagerWeaponCount, InChallenge, Emoji, GashtaposID, UsedWeaponCount, UsedPelak911Count, TotalRoomsUsed,
              ChallengeManID, DoctorSaveRequest, DoctorSaved, Room0900, VotingStarter, Votes, Inquiries, DeadedMansID,
              EndGame, WinSide, KIASWhithKhalaban, KIASWhithOutKhalaban, KIASWhithMoshtari, KIASWitheManID, KIAS,
              KIASAgine, KIASTarget, RaienhartKilledID, KhalabanGetedWeapon, ReportedPlayers, CanGetEmojis,
              CanHeadShootW, CanHeadShootB, Raienhartedissucssful);

enum class PlayerMoveType {
    Room911 = 0,  // `TargetID` 0 opens a private room; then the guest.
    Shoot = 1,    // `TargetID` 0 announces a shot; then the target.
    GiveChallenge = 2,
    Raienhart = 3,  // `RaienhartRole` the role guessed.
    Emoji = 4,
    GuessDoctor = 5,
    DoctorSave = 6,      // `TargetID` 2 saves.
    ExchengeWeapon = 7,  // 1 asks, 2 gives, 3 withdraws.
    Side = 8,            // 1 "W", 2 "B", 3 "M".
    Voting = 9,
    KIAS = 10,
    EndTalk = 11,
    EndRoom = 12,
};

struct IW_Move {
    std::string RoomID;
    std::string UserID;
    int ID = 0;
    int State = 0;  // Of the last state the sender received.
    int TargetID = 0;
    PlayerMoveType Type = PlayerMoveType::Room911;
    int EmojiID = 0;
    std::string RaienhartRole;
};
PELMIX_RECORD(IW_Move, "IW_Move", RoomID, UserID, ID, State, TargetID, Type, EmojiID, RaienhartRole);

struct Net_IW_Move {
    IW_Move iW_Move;
};
PELMIX_RECORD(Net_IW_Move, "Net_IW_Move", iW_Move);

struct Net_IW_Game {
    IW_Game iW_Game;
};
PELMIX_RECORD(Net_IW_Game, "Net_IW_Game", iW_Game);

// Makes the records above readable by their type names.
void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::iw
