#include "shooter/net/interest.h"

#include <algorithm>
#include <cmath>

namespace pelmix::shooter {
namespace {

// Views are 100000 times their owner's actor plus a counter; the server's own (actor 1) are its bots.
constexpr int32_t ViewsPerActor = 100000;
// Where the eyes are above a body's feet.
constexpr float EyeHeight = 1.6f;
// A pose due within this share of the full rate's interval goes now: snapshots come at the full rate, and one a hair
// early is better than one a whole interval late.
constexpr double EarlyShare = 0.5;
// What has not been heard of for this long is forgotten.
constexpr double ForgetSeconds = 30;
// The sight of this many pairs of cells is kept at most; past it the cache starts again.
constexpr size_t MaxSightPairs = 1 << 16;
constexpr int CellBits = 20;
constexpr int CellRange = 1 << (CellBits - 1);

int32_t CellIndex(float value, float cell) {
    return std::clamp(static_cast<int32_t>(std::floor(value / cell)), -CellRange, CellRange - 1) + CellRange;
}

uint64_t CellKey(const Vector3& at, float cell) {
    // 20 bits for x and z, and the rest for the height, which spans far fewer cells.
    return (static_cast<uint64_t>(CellIndex(at.x, cell)) << 44) | (static_cast<uint64_t>(CellIndex(at.z, cell)) << 24) |
           static_cast<uint64_t>(CellIndex(at.y, cell) & 0xFFFFFF);
}

float DistanceOf(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void SnapshotInterest::Configure(const InterestSettings& settings, SightTest sees) {
    _settings = settings;
    _sees = std::move(sees);
    _sight.clear();
}

int32_t SnapshotInterest::KeyOfView(int32_t viewId) {
    return viewId / ViewsPerActor >= 2 ? viewId / ViewsPerActor : viewId;
}

uint64_t SnapshotInterest::PairKey(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

SnapshotInterest::Pair& SnapshotInterest::PairOf(int32_t receiver, int32_t subject) {
    return _pairs[PairKey(receiver, subject)];
}

void SnapshotInterest::NotePosition(int32_t key, const Vector3& position, double now) {
    _places[key] = {position, now};
}

void SnapshotInterest::NoteCombat(int32_t receiver, int32_t subject, double now) {
    if (receiver == subject) return;
    Pair& pair = PairOf(receiver, subject);
    pair.LastCombat = now;
    pair.LastUsed = now;
}

void SnapshotInterest::NoteSpawn(int32_t key) {
    // Its first pose goes to every receiver at once: a copy placed at the spawn should not wait to move.
    for (auto& [pairKey, pair] : _pairs) {
        if (static_cast<int32_t>(static_cast<uint32_t>(pairKey)) == key) pair.LastSent = -1e9;
    }
}

void SnapshotInterest::ClearSight() {
    _sight.clear();
}

bool SnapshotInterest::Sees(const Vector3& from, const Vector3& to) {
    if (!_sees) return true;
    const float cell = std::max(0.5f, _settings.SightCell);
    uint64_t a = CellKey(from, cell), b = CellKey(to, cell);
    if (a > b) std::swap(a, b);
    const CellPair key{a, b};
    if (const auto found = _sight.find(key); found != _sight.end()) return found->second;
    if (_sight.size() >= MaxSightPairs) _sight.clear();
    const Vector3 eyeFrom{from.x, from.y + EyeHeight, from.z}, eyeTo{to.x, to.y + EyeHeight, to.z};
    return _sight[key] = _sees(eyeFrom, eyeTo);
}

InterestRate SnapshotInterest::RateFor(int32_t receiver, int32_t subject, double now) {
    const auto seer = _places.find(receiver), seen = _places.find(subject);
    if (seer == _places.end() || seen == _places.end()) return InterestRate::Full;
    if (Fighting(PairOf(receiver, subject), now)) return InterestRate::Full;
    const float distance = DistanceOf(seer->second.Position, seen->second.Position);
    if (distance <= _settings.NearDistance) return InterestRate::Full;
    if (!Sees(seer->second.Position, seen->second.Position)) return InterestRate::Hidden;
    return distance <= _settings.MiddleDistance ? InterestRate::Middle : InterestRate::Far;
}

double SnapshotInterest::IntervalOf(InterestRate rate) const {
    double perSecond = _settings.FullRate;
    switch (rate) {
        case InterestRate::Full: break;
        case InterestRate::Middle: perSecond = _settings.MiddleRate; break;
        case InterestRate::Far: perSecond = _settings.FarRate; break;
        case InterestRate::Hidden: perSecond = _settings.HiddenRate; break;
    }
    return 1 / std::max(0.1, perSecond);
}

bool SnapshotInterest::Fighting(const Pair& pair, double now) const {
    return now - pair.LastCombat <= _settings.CombatSeconds;
}

bool SnapshotInterest::Placed(int32_t key) const {
    return _places.contains(key);
}

bool SnapshotInterest::Take(int32_t receiver, int32_t subject, double now) {
    const InterestRate rate = RateFor(receiver, subject, now);
    Pair& pair = PairOf(receiver, subject);
    pair.LastUsed = now;
    const double early = EarlyShare / std::max(1.0, _settings.FullRate);
    // Of the full rate's poses, only a fight's and an unplaced one's come at the full rate; the near at the near rate.
    const bool near = rate == InterestRate::Full && !Fighting(pair, now) && Placed(receiver) && Placed(subject);
    const double interval = near ? 1 / std::max(0.1, _settings.NearRate) : IntervalOf(rate);
    if (now - pair.LastSent < interval - early) {
        ++_held;
        return false;
    }
    pair.LastSent = now;
    ++_forwarded[subject >= ViewsPerActor ? 1 : 0][static_cast<size_t>(rate)];
    return true;
}

void SnapshotInterest::Prune(double now) {
    std::erase_if(_places, [now](const auto& entry) { return now - entry.second.At > ForgetSeconds; });
    std::erase_if(_pairs, [now](const auto& entry) { return now - entry.second.LastUsed > ForgetSeconds; });
}

}  // namespace pelmix::shooter
