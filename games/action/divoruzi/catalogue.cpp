/*
 * Finds card rows by kind or number and turns lane curves into tables. A lookup that finds nothing
 * returns a reference to one shared default row, so callers never handle a null. LaneTable samples
 * its curve once, when built, and its conversions search those samples. BuiltInCatalogue parses
 * the content on first use and keeps it for the rest of the program, so references into it stay
 * valid.
 */
#include "games/action/divoruzi/catalogue.h"

#include <algorithm>
#include <cmath>

#include "platform/json/json.h"

namespace pelmix::divoruzi {

std::string_view CatalogueText();  // Made by the build from the content file.

namespace {

// Its general type is the default GroundForce, so IsUnit() is true for it and cannot tell a
// missing card from a real one.
const DivOruziCharacterInformation Zero{};

template <class Kind>
const DivOruziCharacterInformation& FirstWith(const std::vector<DivOruziCharacterInformation>& rows, Kind kind,
                                              Kind DivOruziCharacterInformation::* field) {
    // No row is of no kind, though the rows of other families hold 0 there.
    if (int(kind) == 0) return Zero;
    const auto found = std::ranges::find(rows, kind, field);
    return found == rows.end() ? Zero : *found;
}

games::kit::KeyframedCurve CurveOf(const LaneCurve& lane) {
    std::vector<games::kit::Keyframe> keys;
    for (const CurveKey& key : lane.Keys) keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    return games::kit::KeyframedCurve(std::move(keys));
}

}  // namespace

// ByCardId takes the first row with a given sum, so two rows with equal sums would leave the later
// one unreachable by number.
int DivOruziCharacterInformation::CardId() const {
    return int(CharacterType) + int(PotionType) + int(PointAttackType) + int(TrapType);
}

bool DivOruziCharacterInformation::IsUnit() const {
    return CharactergeneralType == CharactergeneralType::GroundForce ||
           CharactergeneralType == CharactergeneralType::ArcherMode ||
           CharactergeneralType == CharactergeneralType::AirForce;
}

// Adds up the straight distances between samples 0.3 of z apart. Each step adds at least 0.3, so
// the total is at least 150 and the division at the end is never by zero.
LaneTable::LaneTable(const games::kit::KeyframedCurve& curve) : _curve(curve) {
    constexpr double Length = client_values::ScaleFactor;
    _entries.push_back({0, 0, 0});
    double length = 0;
    for (int j = 1; j <= Samples; ++j) {
        const double z = j * Length / Samples;
        const double zp = (j - 1) * Length / Samples;
        const double x = curve(z);
        const double xp = curve(zp);
        length += std::sqrt((z - zp) * (z - zp) + (x - xp) * (x - xp));
        // The slope is the change of x over a whole unit of z ahead, not over the 0.3 step, so the
        // last sample reads the curve at 151.
        _entries.push_back({z, length, curve(z + 1) - curve(z)});
    }
    for (LaneSample& entry : _entries) entry.length /= length;
}

// The search needs rising lengths, which the running sum gives. A match must exceed `length`, so 0
// yields the second sample, z 0.3, while 1 finds none and yields 150.
double LaneTable::ConvertLengthToTime(double length) const {
    const auto found = std::ranges::upper_bound(_entries, length, {}, &LaneSample::length);
    return found == _entries.end() ? _entries.back().z : found->z;
}

double LaneTable::ConvertTimeToLength(double z) const {
    const auto found = std::ranges::upper_bound(_entries, z, {}, &LaneSample::z);
    return found == _entries.end() ? _entries.back().length : found->length;
}

// Rounds to the nearest sample, where the two conversions take the next one: z 0.4 is 1.33 steps,
// so sample 1 at z 0.3.
double LaneTable::GetTangentFromTime(double z) const {
    const double step = client_values::ScaleFactor / Samples;
    const long index = std::lround(z / step);
    return _entries[std::clamp<long>(index, 0, long(_entries.size()) - 1)].slope;
}

Catalogue::Catalogue(const CharctersInformation& content) : _content(content) {
    for (int band = 0; band < LaneCount; ++band) {
        // Missing lanes become curves without keys and extra ones are ignored, so Lane() has a
        // table for each of its three bands.
        const LaneCurve lane = band < int(_content.Lanes.size()) ? _content.Lanes[band] : LaneCurve{};
        _lanes.emplace_back(CurveOf(lane));
    }
    while (_content.FormationOffsets.size() < 3) _content.FormationOffsets.push_back({});
}

const DivOruziCharacterInformation& Catalogue::GetCharacterInformation(CharacterType type) const {
    return FirstWith(_content.characters, type, &DivOruziCharacterInformation::CharacterType);
}

const DivOruziCharacterInformation& Catalogue::GetCharacterInformation(PotionType type) const {
    return FirstWith(_content.characters, type, &DivOruziCharacterInformation::PotionType);
}

const DivOruziCharacterInformation& Catalogue::GetCharacterInformation(PointAttackType type) const {
    return FirstWith(_content.characters, type, &DivOruziCharacterInformation::PointAttackType);
}

const DivOruziCharacterInformation& Catalogue::GetCharacterInformation(TrapType type) const {
    return FirstWith(_content.characters, type, &DivOruziCharacterInformation::TrapType);
}

const DivOruziCharacterInformation& Catalogue::ByCardId(int cardId) const {
    if (cardId == 0) return Zero;
    const auto found = std::ranges::find(_content.characters, cardId, &DivOruziCharacterInformation::CardId);
    return found == _content.characters.end() ? Zero : *found;
}

const LaneTable& Catalogue::Lane(int band) const {
    return _lanes[std::clamp(band, 0, LaneCount - 1)];
}

const Catalogue& BuiltInCatalogue() {
    static const Catalogue catalogue(ReadJson<CharctersInformation>(CatalogueText(), Dialect::Plain));
    return catalogue;
}

int PriceOf(const DivOruziCharacterInformation& row) {
    return row.CharactergeneralType == CharactergeneralType::Potion ? server_values::PotionGold : row.Gold;
}

}  // namespace pelmix::divoruzi
