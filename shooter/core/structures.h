// Small types several shooter Parts share: a map's description, the layer masks of the match, the names of gamepad
// controls, a vehicle's steering wheel, and the scene loader.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {

struct GameModeSettings;

// The map a room plays when nothing names another: its scene and the name players see.
inline constexpr std::string_view DefaultSceneName = "Sangar";
inline constexpr std::string_view DefaultMapName = "Sangar Depot";

struct MapInfo {
    std::string ShowName;
    std::string RealSceneName;
    std::string Preview;
    std::vector<GameMode> NoAllowedGameModes;

    std::vector<const GameModeSettings*> GetAllowedGameModes(const std::vector<GameModeSettings>& all) const;
};

struct TagsAndLayersSettings {
    LayerMask LocalPlayerHitableLayers = 0;
    LayerMask RemotePlayerRootLayer = 0;
    LayerMask LocalPlayerRootLayer = 0;
    LayerMask EnvironmentOnly = 0;

    // The highest layer of the mask: the layer itself for a mask of one.
    static int GetLayerMaskIndex(LayerMask mask);
    int GetLocalPlayerLayerIndex() const { return GetLayerMaskIndex(LocalPlayerRootLayer); }
};

// What the binding panel calls gamepad controls while it waits for one.
struct GamePadButtonsNames {
    static const std::vector<std::string>& TriggerAxis();
    static const std::map<std::string, std::map<int, std::string>>& DirectionalAxisNames();
    static const std::map<std::string, int>& SubAxisValues();
    // Buttons 0 to 9 of the first gamepad family, in button order.
    static const std::vector<std::string>& GamepadA();
};

// Turns a vehicle's wheel model with the steering and tells where the hands hold it.
struct VehicleSteerWheel {
    GameObject* SteerWheel = nullptr;
    float SteeringHandSpace = 0.18f;
    float SteeringWheelMaxAngle = 90;
    Vec3 rotation;

    void Update(float steer, float frameTime);
    Vec3 GetLeftHandPosition() const;
    Vec3 GetRightHandPosition() const;
};

struct Level;

enum class LoadSceneMode { Single, Additive };

// How scene changes are made when the settings name a loader; each answers the level loaded, null for none.
class zv_SceneLoaderBase {
public:
    virtual ~zv_SceneLoaderBase() = default;
    virtual Level* LoadScene(World& world, const std::string& sceneName, LoadSceneMode mode) = 0;
    virtual Level* LoadScene(World& world, int sceneID, LoadSceneMode mode) = 0;
};

// Loads the level of that name, or of that place in the settings' map list.
class zv_SimpleSceneLoader : public zv_SceneLoaderBase {
public:
    Level* LoadScene(World& world, const std::string& sceneName, LoadSceneMode mode) override;
    Level* LoadScene(World& world, int sceneID, LoadSceneMode mode) override;
};

}  // namespace pelmix::shooter
