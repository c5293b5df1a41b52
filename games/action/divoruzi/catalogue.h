// What the DivOruzi server and its tables read alike: one row of figures for every card, the fixed constants, and the
// three lanes with the tables that turn a fraction of a lane into a place on it. The rows and the lanes come from the
// game's content file, built into both.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "games/action/divoruzi/records.h"
#include "games/kit/curve/curve.h"

namespace pelmix::divoruzi {

// One card kind's figures. Reach and speed are fractions of a lane (a second, for speed).
struct DivOruziCharacterInformation {
    CharactergeneralType CharactergeneralType = CharactergeneralType::GroundForce;
    CharacterType CharacterType = CharacterType::none;
    PotionType PotionType = PotionType::none;
    PointAttackType PointAttackType = PointAttackType::none;
    TrapType TrapType = TrapType::none;
    int Gold = 0;
    int DamagePower = 0;
    double Speed = 0;
    int StartHealth = 0;
    double DelayAttack = 0;
    double RadiusForAttack = 0;
    bool RadialAttack = false;
    std::string Name;
    float RebuildTime = 0;
    bool CanHide = false;

    // The card's number: the sum of its four kinds.
    int CardId() const;
    bool IsUnit() const;
};
PELMIX_RECORD(DivOruziCharacterInformation, "DivOruziCharacterInformation", CharactergeneralType, CharacterType,
              PotionType, PointAttackType, TrapType, Gold, DamagePower, Speed, StartHealth, DelayAttack,
              RadiusForAttack, RadialAttack, Name, RebuildTime, CanHide);

struct CurveKey {
    double time = 0;
    double value = 0;
    double inTangent = 0;
    double outTangent = 0;
};
PELMIX_RECORD(CurveKey, "CurveKey", time, value, inTangent, outTangent);

struct LaneCurve {
    std::vector<CurveKey> Keys;
};
PELMIX_RECORD(LaneCurve, "LaneCurve", Keys);

struct Offset3 {
    double x = 0;
    double y = 0;
    double z = 0;
};
PELMIX_RECORD(Offset3, "Offset3", x, y, z);

// The content file as it is written.
struct CharctersInformation {
    std::vector<DivOruziCharacterInformation> characters;
    std::vector<LaneCurve> Lanes;
    std::vector<Offset3> FormationOffsets;
    double OffsetValue = 1;
};
PELMIX_RECORD(CharctersInformation, "CharctersInformation", characters, Lanes, FormationOffsets, OffsetValue);

// The server's constants.
namespace server_values {
inline constexpr float GoldBoost = 0.5f;
inline constexpr double StartPositionOffset = 0.025;
inline constexpr int PotionsTime = 20;
inline constexpr double PotionRadius = 0.06;
inline constexpr int PotionGold = 3;
inline constexpr double HealthPotionRate = 10.0;
inline constexpr int WorkerGold = 3;
inline constexpr int MaxWorker = 12;
inline constexpr double WorkerSpeed = 0.03;
inline constexpr double WorkerTarget = 0.24;
}  // namespace server_values

// The tables' constants; the server hires its workers this far from their castle too.
namespace client_values {
inline constexpr double ScaleFactor = 150.0;  // A lane's length in board units.
inline constexpr float GoldBoost = 0.5f;
inline constexpr double StartPositionOffset = 0.0255;
inline constexpr int PotionGold = 3;
inline constexpr double HealthPotionRate = 10.0;
inline constexpr int CardsCount = 5;
inline constexpr int MaxWorker = 12;
inline constexpr int WorkerGold = 3;
}  // namespace client_values

inline constexpr int LaneCount = 3;

// One sample of a lane: its z, the fraction of the lane's length up to there, and the lane's slope.
struct LaneSample {
    double z = 0;
    double length = 0;
    double slope = 0;
};

// A lane sampled at 501 points from z 0 to 150. Lookups outside the table take its end entries.
class LaneTable {
public:
    static constexpr int Samples = 500;

    explicit LaneTable(const games::kit::KeyframedCurve& curve);

    // The z of the first sample whose fraction exceeds `length`.
    double ConvertLengthToTime(double length) const;
    // The fraction at the first sample whose z exceeds `z`.
    double ConvertTimeToLength(double z) const;
    // The slope at the sample of `z`, or of the nearest one.
    double GetTangentFromTime(double z) const;
    // The lane's sideways place at `z`.
    double X(double z) const { return _curve.Evaluate(z); }

    const std::vector<LaneSample>& Entries() const { return _entries; }

private:
    games::kit::KeyframedCurve _curve;
    std::vector<LaneSample> _entries;
};

// The catalogue and lanes, read once from the built-in content.
class Catalogue {
public:
    explicit Catalogue(const CharctersInformation& content);

    // The first row of that kind; a row of zeros when none has it.
    const DivOruziCharacterInformation& GetCharacterInformation(CharacterType type) const;
    const DivOruziCharacterInformation& GetCharacterInformation(PotionType type) const;
    const DivOruziCharacterInformation& GetCharacterInformation(PointAttackType type) const;
    const DivOruziCharacterInformation& GetCharacterInformation(TrapType type) const;
    // By card number; the row of zeros for a number that names no card.
    const DivOruziCharacterInformation& ByCardId(int cardId) const;

    const std::vector<DivOruziCharacterInformation>& Rows() const { return _content.characters; }
    // Band 0-2; any other band takes the nearest.
    const LaneTable& Lane(int band) const;
    const std::vector<Offset3>& FormationOffsets() const { return _content.FormationOffsets; }
    double OffsetValue() const { return _content.OffsetValue; }

private:
    CharctersInformation _content;
    std::vector<LaneTable> _lanes;
};

const Catalogue& BuiltInCatalogue();

// A card's price: potions cost `PotionGold` whatever their row says.
int PriceOf(const DivOruziCharacterInformation& row);

}  // namespace pelmix::divoruzi
