/*
 * Reads the battlefields from JSON and answers where the ground lies on them. Parsing checks each
 * map before it builds the curve, so the ground functions can divide by the width and clamp
 * without checks. Curve times and heights are relative; the two scales of the map turn them into
 * map units.
 */
#include "games/action/arrowfell/maps.h"

#include <algorithm>
#include <cmath>

#include "platform/files/files.h"
#include "platform/json/json.h"

namespace pelmix::arrowfell {
namespace {

constexpr int NarrowestMap = 20;
constexpr int WidestMap = 400;
constexpr int LowestScale = 1;
constexpr int HighestScale = 100;

// Turns the direction from p0 to p1 a quarter to the left, which points upward when p1 lies to the
// right. A flat chord lifts p0 by 0.4 straight up; two points that coincide give no direction, and
// p0 comes back unmoved.
ArrowfellVector2 RaisedAlongNormal(ArrowfellVector2 p0, ArrowfellVector2 p1) {
    const float dx = p1.x - p0.x;
    const float dy = p1.y - p0.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float tx = 0;
    float ty = 0;
    if (length > 0.00001F) {
        tx = dx / length;
        ty = dy / length;
    }
    return {p0.x + StandOff * -ty, p0.y + StandOff * tx};
}

bool Sound(const MapFile& map) {
    return !map.Keys.empty() && map.XScale >= NarrowestMap && map.XScale <= WidestMap && map.YScale >= LowestScale &&
           map.YScale <= HighestScale && std::isfinite(map.ArrowPower) && map.ArrowPower > 0;
}

}  // namespace

float Map::Height(double u) const {
    return static_cast<float>(Curve.Evaluate(u));
}

std::optional<MapSet> MapSet::Parse(std::string_view json) {
    const std::optional<MapSetFile> file = TryReadJson<MapSetFile>(json, Dialect::Plain);
    if (!file || file->Maps.empty()) return std::nullopt;
    std::vector<Map> maps;
    for (const MapFile& map : file->Maps) {
        // One bad map rejects the whole set, so map ids keep matching the positions in the file.
        if (!Sound(map)) return std::nullopt;
        std::vector<games::kit::Keyframe> keys;
        for (const MapKey& key : map.Keys) keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
        maps.push_back({map, games::kit::KeyframedCurve(std::move(keys))});
    }
    return MapSet(std::move(maps));
}

std::optional<MapSet> MapSet::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) return std::nullopt;
    return Parse(*text);
}

ArrowfellVector2 GroundAtCurveTime(const Map& map, float u) {
    const float width = map.Width();
    const float y = static_cast<float>(map.File.YScale);
    // On a map 80 wide this chord is 0.08 long, a little shorter than the one in GroundAtX, so the
    // two may differ slightly on a bend.
    const float next = u + 0.001F;
    return RaisedAlongNormal({u * width, map.Height(u) * y}, {next * width, map.Height(next) * y});
}

ArrowfellVector2 GroundAtX(const Map& map, float x) {
    const float width = map.Width();
    const float y = static_cast<float>(map.File.YScale);
    const float next = x + 0.1F;
    return RaisedAlongNormal({x, map.Height(x / width) * y}, {next, map.Height(next / width) * y});
}

float ClampX(const Map& map, float x) {
    // On a map 80 wide x stays within 1 and 79. The least width of 20 keeps the bounds in the
    // order that std::clamp needs.
    return std::clamp(x, 1.0F, map.Width() - 1);
}

}  // namespace pelmix::arrowfell
