// The battlefields: each a height curve with its scales. The server flies every shot over them and the client draws
// and walks them, so both read the same content file and evaluate the same curve.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "games/action/arrowfell/records.h"
#include "games/kit/curve/curve.h"

namespace pelmix::arrowfell {

inline constexpr char MapsFileName[] = "maps.json";
// Archers stand this far off the ground along its upward normal.
inline constexpr float StandOff = 0.4F;

struct Map {
    MapFile File;
    games::kit::KeyframedCurve Curve;

    float Height(double u) const;  // Relative, at curve time u.
    float Width() const { return static_cast<float>(File.XScale); }
};

class MapSet {
public:
    MapSet() = default;
    explicit MapSet(std::vector<Map> maps) : _maps(std::move(maps)) {}

    // Nothing for text that is no map set, or a map without keys or with scales out of bounds.
    static std::optional<MapSet> Parse(std::string_view json);
    static std::optional<MapSet> Load(const std::filesystem::path& file);

    int Count() const { return static_cast<int>(_maps.size()); }
    bool Has(int id) const { return id >= 0 && id < Count(); }
    // The first map for an id out of range.
    const Map& At(int id) const { return _maps[Has(id) ? static_cast<std::size_t>(id) : 0]; }

private:
    std::vector<Map> _maps;
};

// The ground point at curve time u: the curve point raised `StandOff` along the normal of its chord to u + 0.001.
ArrowfellVector2 GroundAtCurveTime(const Map& map, float u);
// The same at map x, with the chord to x + 0.1.
ArrowfellVector2 GroundAtX(const Map& map, float x);
// x kept one unit inside either end of the field.
float ClampX(const Map& map, float x);

}  // namespace pelmix::arrowfell
