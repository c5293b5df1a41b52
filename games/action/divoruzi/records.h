// What travels between the DivOruzi server and its tables: the requests a player sends and the battle that he is sent.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::divoruzi {

inline constexpr char GameKey[] = "vurovur";
inline constexpr int GameIndex = 29;

// `Type` decides which fields of a request are read: `SpawnPotion`, for example, uses the lane,
// `PotionPosition1D` and `SpawnedPotionType`, and ignores the rest.
enum class ClientDataType {
    SpawnCharacter = 0,
    SpawnPotion = 1,
    SpawnPointAttack = 2,
    SpawnTrap = 3,
    SetCards = 4,
    SoldierCommand = 5,
    SpawnWorker = 6,
    ChangeWorkerState = 7,
};
PELMIX_ENUM(ClientDataType, "ClientDataType", SpawnCharacter, SpawnPotion, SpawnPointAttack, SpawnTrap, SetCards,
            SoldierCommand, SpawnWorker, ChangeWorkerState);

// The non-zero values of the four kinds never meet, so their sum names a card.
enum class CharacterType {
    none = 0,
    SwordMan = 11,
    Giant = 12,
    Skeleton = 13,
    Archer = 14,
    Bear = 15,
    Barbar = 16,
    OrcWolfrider = 17,
    Dragon1 = 18,
    Dragon2 = 19,
    Cannon = 20,
    // `PlayableRow` accepts 11 to 21 by number, so a kind added after this one needs that range
    // widened, besides a case in `AsItsKind` and a place in `RegisterRecords`.
    Assasin = 21,
};
PELMIX_ENUM(CharacterType, "CharacterType", none, SwordMan, Giant, Skeleton, Archer, Bear, Barbar, OrcWolfrider,
            Dragon1, Dragon2, Cannon, Assasin);

// The family of a card. `CardRequest` treats whatever is not a potion, point attack or trap as a
// unit, so a further family that is no unit needs its own case there.
enum class CharactergeneralType {
    GroundForce = 0,
    ArcherMode = 1,
    AirForce = 2,
    Potion = 3,
    PointAttack = 4,
    Trap = 5
};
PELMIX_ENUM(CharactergeneralType, "CharactergeneralType", GroundForce, ArcherMode, AirForce, Potion, PointAttack, Trap);

enum class PotionType { none = 0, Health = 1, Rage = 2, Ice = 3 };
PELMIX_ENUM(PotionType, "PotionType", none, Health, Rage, Ice);

enum class PointAttackType { none = 0, Arrows = 6, FireBall = 7 };
PELMIX_ENUM(PointAttackType, "PointAttackType", none, Arrows, FireBall);

// Both this and `PointAttackType` have a `FireBall`; 32 here and 7 there keep the two cards apart.
enum class TrapType { none = 0, SimpleTrap = 31, FireBall = 32 };
PELMIX_ENUM(TrapType, "TrapType", none, SimpleTrap, FireBall);

enum class CharacterState { Attacking = 0, Moving = 1 };
PELMIX_ENUM(CharacterState, "CharacterState", Attacking, Moving);

// One request of a player. `CampPosition` -1 means no camp.
struct DivOruziClientSendedData {
    // The rules don't read this: they know the player by the `sender` handed to
    // `ProcessClientData`.
    Text UserID;
    Text RoomID;
    ClientDataType Type = ClientDataType::SpawnCharacter;
    int SpawnedBand = 0;
    // Where a potion, point attack or trap lands, measured from team 0's castle for both teams. A
    // unit's request is not judged by it.
    float PotionPosition1D = 0;
    CharacterType SpawnedCharacterType = CharacterType::none;
    PotionType SpawnedPotionType = PotionType::none;
    PointAttackType SpawnedPointAttackType = PointAttackType::none;
    TrapType SpawnedTrapType = TrapType::none;
    // Read for `SetCards` alone; false takes the readiness back while the battle has not begun.
    bool Reday = false;
    int CommandType = 0;  // 0 advance, anything else camp.
    // Ids of units. Those that are gone or belong to the other team are passed over, and the rest
    // still obey.
    std::vector<int> SelectedSoldier;
    // Serves a unit's card and an order alike, but -1 suits only the card or an order to advance;
    // an order to camp needs a place from 0 to 1.
    float CampPosition = -1;
};
PELMIX_RECORD(DivOruziClientSendedData, "DivOruziClientSendedData", UserID, RoomID, Type, SpawnedBand, PotionPosition1D,
              SpawnedCharacterType, SpawnedPotionType, SpawnedPointAttackType, SpawnedTrapType, Reday, CommandType,
              SelectedSoldier, CampPosition);

struct Net_VurOvurData {
    DivOruziClientSendedData divOruziClientSendedData;
};
PELMIX_RECORD(Net_VurOvurData, "Net_VurOvurData", divOruziClientSendedData);

struct DivOruziPlayer {
    Text UserID;
    float Gold = 0;
    // 0 or 1, also the index into `Battle::WorkerState`.
    int Team = 0;
    bool Reday = false;
};
PELMIX_RECORD(DivOruziPlayer, "DivOruziPlayer", UserID, Gold, Team, Reday);

// A unit. Positions are fractions of the lane from team 0's castle; the fields after `IsVisible` stay on the server.
struct DivOruziCharacter {
    int ID = 0;
    int Team = 0;
    CharacterType Type = CharacterType::none;
    CharactergeneralType CharacterGeneralType = CharactergeneralType::GroundForce;
    CharacterState State = CharacterState::Moving;
    double Health = 0;
    double Position1D = 0;
    // Where the present stretch of the way began. It belongs with the start time: an order renews
    // both together.
    double StartPosition1D = 0;
    // Written by `ViewFor` into the copy that is sent, from `StartSeconds`; the rules reckon with
    // the seconds.
    DateTime StartTime;
    int TargetCharacterID = -1;
    std::vector<int> AllTargetCharacterIDs;
    int Band = 0;
    std::vector<PotionType> UsedPotions;
    bool RaduialAttack = false;
    bool IsCamping = false;
    // Counts only while `IsCamping` is true; an order to advance leaves the old place standing
    // here.
    float CampPosition1D = 0;
    // When false, `ViewFor` gives the other team the `Seen` values in place of the true ones.
    bool IsVisible = true;

    double DelayAttack = 0;
    double Speed = 0;
    double StartSpeed = 0;
    double DamagePower = 0;
    double StartDamagePower = 0;
    double RadiusForAttack = 0;
    double StartHealth = 0;
    double lastAttackTime = 0;  // Seconds on the room's clock, as every time below.
    double StartSeconds = 0;    // `StartTime`.
    bool canAttackToCastle = false;
    bool CanHide = false;
    // Where the other team last saw it: what that team is sent while the unit hides.
    double SeenPosition1D = 0;
    double SeenStartPosition1D = 0;
    double SeenStartSeconds = 0;
};
// A field stays on the server because it is missing from this list, not because of its place in
// the struct. Naming one of the `Seen` or true-time fields here would send it to both teams.
PELMIX_RECORD(DivOruziCharacter, "DivOruziCharacter", ID, Team, Type, CharacterGeneralType, State, Health, Position1D,
              StartPosition1D, StartTime, TargetCharacterID, AllTargetCharacterIDs, Band, UsedPotions, RaduialAttack,
              IsCamping, CampPosition1D, IsVisible);

// Each kind of unit arrives as its own record.
struct SwordMan : DivOruziCharacter {};
struct Giant : DivOruziCharacter {};
struct Skeleton : DivOruziCharacter {};
struct Archer : DivOruziCharacter {};
struct Bear : DivOruziCharacter {};
struct Barbar : DivOruziCharacter {};
struct OrcWolfrider : DivOruziCharacter {};
struct Dragon1 : DivOruziCharacter {};
struct Dragon2 : DivOruziCharacter {};
struct Cannon : DivOruziCharacter {};
struct Assasin : DivOruziCharacter {};
PELMIX_DERIVED_RECORD(SwordMan, DivOruziCharacter, "SwordMan");
PELMIX_DERIVED_RECORD(Giant, DivOruziCharacter, "Giant");
PELMIX_DERIVED_RECORD(Skeleton, DivOruziCharacter, "Skeleton");
PELMIX_DERIVED_RECORD(Archer, DivOruziCharacter, "Archer");
PELMIX_DERIVED_RECORD(Bear, DivOruziCharacter, "Bear");
PELMIX_DERIVED_RECORD(Barbar, DivOruziCharacter, "Barbar");
PELMIX_DERIVED_RECORD(OrcWolfrider, DivOruziCharacter, "OrcWolfrider");
PELMIX_DERIVED_RECORD(Dragon1, DivOruziCharacter, "Dragon1");
PELMIX_DERIVED_RECORD(Dragon2, DivOruziCharacter, "Dragon2");
PELMIX_DERIVED_RECORD(Cannon, DivOruziCharacter, "Cannon");
PELMIX_DERIVED_RECORD(Assasin, DivOruziCharacter, "Assasin");

// `ViewFor` copies potions as they stand to both teams; `StartSeconds` is not in the list below
// and so is not sent.
struct DivOruziPotion {
    PotionType PotionType = PotionType::none;
    int Team = 0;
    double Position1D = 0;
    int Band = 0;
    double StartSeconds = 0;
};
PELMIX_RECORD(DivOruziPotion, "DivOruziPotion", PotionType, Team, Position1D, Band);

struct DivOruziTrap {
    int Team = 0;
    double Position1D = 0;
    int Band = 0;
    // An armed trap is sent to its own team only, a sprung one to both.
    int State = 0;  // 0 armed, 1 sprung.
    std::vector<int> DamagedCharacters;
    // Not in the list below, so the receiver is not told the kind.
    TrapType Type = TrapType::none;
};
PELMIX_RECORD(DivOruziTrap, "DivOruziTrap", Team, Position1D, Band, State, DamagedCharacters);

struct PointAttackData {
    PointAttackType PointAttackType = PointAttackType::none;
    float Position1D = 0;
    int Band = 0;
    int Team = 0;
    std::vector<int> DamagedCharacters;
};
PELMIX_RECORD(PointAttackData, "PointAttackData", PointAttackType, Position1D, Band, Team, DamagedCharacters);

struct Worker {
    int ID = 0;
    int Team = 0;
    double Health = 100;
    double Position1D = 0;
    double StartPosition1D = 0;
    // Filled from `StartSeconds` in the copy that `ViewFor` makes.
    DateTime StartTime;
    int Band = 0;
    // Cleared for the whole team's workers when its worker state changes.
    bool isInPosition = false;
    int WorkSide = -1;
    double StartSeconds = 0;
};
PELMIX_RECORD(Worker, "Worker", ID, Team, Health, Position1D, StartPosition1D, StartTime, Band, isInPosition, WorkSide);

// The battle as one team sees it, sent whole.
struct DivOruziGame {
    DateTime ServerTime;  // Never filled.
    Text RoomID;
    std::vector<DivOruziPlayer> Players;
    // By unit id. `Subclass` keeps the derived type of each unit; a plain `DivOruziCharacter`
    // would lose it.
    std::map<int, Subclass<DivOruziCharacter>> SpawnedCharacter;
    std::map<int, DivOruziPotion> SpawnedPotion;
    std::map<int, DivOruziTrap> SpawnedTraps;
    double CastleOneHealth = 0;
    double CastleTwoHealth = 0;
    bool EndGmae = false;
    int WinnerTeam = -1;
    bool GameStarted = false;
    // Sent to both teams unfiltered, unlike units and traps.
    std::vector<PointAttackData> pointAttackDatas;
    bool ControllSoldier = false;
    bool WorkerMode = false;
    std::map<int, Worker> SpawnedWorker;
    // The teams are counted from one here: this is `WorkerState[0]`, of team 0, and the next is
    // `WorkerState[1]`, of team 1.
    uint8_t Team1WorkerState = 1;
    uint8_t Team2WorkerState = 1;
};
PELMIX_RECORD(DivOruziGame, "DivOruziGame", ServerTime, RoomID, Players, SpawnedCharacter, SpawnedPotion, SpawnedTraps,
              CastleOneHealth, CastleTwoHealth, EndGmae, WinnerTeam, GameStarted, pointAttackDatas, ControllSoldier,
              WorkerMode, SpawnedWorker, Team1WorkerState, Team2WorkerState);

// The unit's own record, of its kind's type; none for a type that is no unit.
Subclass<DivOruziCharacter> AsItsKind(const DivOruziCharacter& unit);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::divoruzi
