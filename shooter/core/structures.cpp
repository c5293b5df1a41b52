/*
 * Answers small lookups over the match's settings and fixed tables, turns a steering wheel model
 * and loads levels. The name tables are function-local statics, built on first use and handed out
 * by reference, so callers share one copy. Loading by map number ends in loading by name, which
 * hands over to LoadLevel.
 */
#include "shooter/core/structures.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

// The pointers lead into the caller's vector, so they hold only while it lives unchanged.
std::vector<const GameModeSettings*> MapInfo::GetAllowedGameModes(const std::vector<GameModeSettings>& all) const {
    std::vector<const GameModeSettings*> allowed;
    for (const GameModeSettings& mode : all) {
        if (std::ranges::find(NoAllowedGameModes, mode.gameMode) == NoAllowedGameModes.end()) allowed.push_back(&mode);
    }
    return allowed;
}

// Counts the shifts until 1 is left: a mask of 8 gives 3, and 40 (bits 5 and 3) gives 5. Masks 0
// and 1 both give 0.
int TagsAndLayersSettings::GetLayerMaskIndex(LayerMask mask) {
    int layer = 0;
    while (mask > 1) {
        mask >>= 1;
        ++layer;
    }
    return layer;
}

const std::vector<std::string>& GamePadButtonsNames::TriggerAxis() {
    static const std::vector<std::string> names{"LT", "RT", "DPV", "DPH"};
    return names;
}

const std::map<std::string, std::map<int, std::string>>& GamePadButtonsNames::DirectionalAxisNames() {
    static const std::map<std::string, std::map<int, std::string>> names{
        {"DPV", {{1, "D-Pad Up"}, {-1, "D-Pad Down"}}}, {"DPH", {{1, "D-Pad Right"}, {-1, "D-Pad Left"}}}};
    return names;
}

const std::map<std::string, int>& GamePadButtonsNames::SubAxisValues() {
    static const std::map<std::string, int> values{
        {"D-Pad Up", 1}, {"D-Pad Down", -1}, {"D-Pad Right", 1}, {"D-Pad Left", -1}};
    return values;
}

const std::vector<std::string>& GamePadButtonsNames::GamepadA() {
    static const std::vector<std::string> names{"A", "B", "X", "Y", "LB", "RB", "Back", "Start", "LSC", "RSC"};
    return names;
}

void VehicleSteerWheel::Update(float steer, float frameTime) {
    if (!SteerWheel) return;
    Vec3 angles = SteerWheel->LocalEulerAngles();
    // Half steer with a limit of 90 gives a target of -45 degrees about z.
    rotation = {angles.x, angles.y, -SteeringWheelMaxAngle * steer};
    // Covers a share of the remaining turn each frame, 8 percent at 0.02 s, so the wheel eases
    // toward its target.
    SteerWheel->SetLocalRotation(Slerp(SteerWheel->LocalRotation(), Quat::Euler(rotation), frameTime * 4));
}

Vec3 VehicleSteerWheel::GetLeftHandPosition() const {
    return SteerWheel ? SteerWheel->Right() * -SteeringHandSpace : Vec3{};
}

Vec3 VehicleSteerWheel::GetRightHandPosition() const {
    return SteerWheel ? SteerWheel->Right() * SteeringHandSpace : Vec3{};
}

Level* zv_SimpleSceneLoader::LoadScene(World& world, const std::string& sceneName, LoadSceneMode mode) {
    return LoadLevel(world, sceneName, mode == LoadSceneMode::Additive);
}

Level* zv_SimpleSceneLoader::LoadScene(World& world, int sceneID, LoadSceneMode mode) {
    const auto& maps = GameDataOf(world).AllScenes;
    // The number is checked before it indexes the list; a bad one is logged and answered with
    // null.
    if (sceneID < 0 || sceneID >= static_cast<int>(maps.size())) {
        Log::Error("[Scenes] There is no map {}", sceneID);
        return nullptr;
    }
    return LoadScene(world, maps[sceneID].RealSceneName, mode);
}

}  // namespace pelmix::shooter
