// Small shared pieces: angle and vector maths, time and name texts, a damped spring, an object pool, timed
// self-destruction and footsteps that sound like the surface under them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"

namespace pelmix::shooter {

enum class RotationAxis { X, Y };

struct zv_MathUtility {
    static Vec3 Gravity(World& world) { return world.Physics().Gravity(); }
    static float InverseLerp(Vec3 a, Vec3 b, Vec3 value);
    static Quat ClampRotationAroundAxis(Quat q, float minimun, float maximun, RotationAxis axis);
    static float Distance(Vec3 from, Vec3 to) { return shooter::Distance(from, to); }
    static float Clamp360Angle(float angle, float min, float max);
    static float GetNearestBetweenTwo(float value, float min, float max);
    static float ClampAngle(float angle, float min, float max);
    static float WrapAngle(float angle);
    static float AngleAroundAxis(Vec3 dirA, Vec3 dirB, Vec3 axis);
    static float AngleSigned(Vec3 a, Vec3 b, Vec3 normal);
    static bool Approximately(float a, float b, float tolerance) { return std::abs(a - b) < tolerance; }
    static float LookAtAngle(Vec3 fromPosition, Vec3 fromForward, Vec3 toPosition);
    static float LookAtAngleHorizontal(Vec3 fromPosition, Vec3 fromForward, Vec3 toPosition);
    static Vec3 HorizontalVector(Vec3 value) { return {value.x, 0, value.z}; }
    static Vec3 CalculateDrag(Vec3 velocity);
    static float Spring(float from, float to, float time);
    static Vec3 Spring(Vec3 from, Vec3 to, float time);
};

// Between two "#rrggbb" colours (any alpha digits after them are dropped): t 0 gives the first, 1 the second.
std::string MixColours(const std::string& from, const std::string& to, float t);

struct zv_StringUtility {
    // "{0:00}:{1:00}" of minutes and seconds.
    static std::string GetTimeFormat(float minutes, float seconds);
    static std::string GetTimeFormat(int seconds);
    static std::string NicifyVariableName(std::string_view name);
    static std::string GenerateKey(Random& chance, int length);
};

struct zv_Spring {
    float damping = 26, mass = 1, stiffness = 169;
    float startValue = 0, endValue = 0, initialVelocity = 0, springTime = 0, currentValue = 0;

    void Reset() { springTime = currentValue = 0; }
    void SetValues(float start, float end) {
        startValue = start;
        endValue = end;
    }
    void UpdateEndValue(float value, float velocity);
    float Evaluate(float deltaTime);
};

// The scene's pool of copies made ahead, which hands out an active copy registered under a name at a pose.
class zv_ObjectPoolingBase : public Component {
public:
    // The scene's pool, found once; null without one.
    static zv_ObjectPoolingBase* Instance(World& world);
    virtual GameObject* Instantiate(const std::string& objectName, Vec3 position, Quat rotation) = 0;
};

// Copies of templates made ahead, by name; the oldest copy is used again when all are out.
class zv_ObjectPooling : public zv_ObjectPoolingBase {
public:
    struct PreRegister {
        std::string Name;
        std::string Prefab;
        int Lenght = 0;
    };
    std::vector<PreRegister> pooledPrefabs;

    // The scene's pool, found once; null without one.
    static zv_ObjectPooling* Instance(World& world);
    void RegisterObject(const std::string& name, const std::string& templateName, int count);
    GameObject* Instantiate(const std::string& objectName, Vec3 position, Quat rotation) override;
    void OnCreate() override;

private:
    struct PoolObject {
        std::string Prefab;
        std::vector<GameObject*> PoolList;
        size_t CurrentPool = 0;
    };
    std::map<std::string, PoolObject> _pools;
};

// On pooled copies: back to the pool after its life. Its pool is the object it was made under, which it goes back
// below also when something else has carried it meanwhile (blood on a body); the scene's pool without one.
class zv_PoolObjectDeactivator : public Component {
public:
    bool Pooled = true;
    float lifeTime = 5;
    void OnCreate() override;
    void OnEnable() override;
    void Disable();

private:
    Routine Later();
    // The name of the pool's object, a root of the world, which outlives none of its copies that something else
    // carries.
    std::string _pool;
};

class zv_DestroyAfter : public Component {
public:
    float destroyAfter = 15;
    void OnStart() override;
    void Desactive() { Object().SetActive(false); }

private:
    Routine Later();
};

// The step sounds of each surface tag, from the resource "FootSteps".
struct zv_FootStepsLibrary {
    struct AudioGroup {
        std::string Tag;
        std::vector<ClipPtr> StepSounds;
        ClipPtr GetRandomClip(Random& chance) const;
    };
    std::vector<AudioGroup> Groups;
    float pitchMin = 0.95f, pitchMax = 1.05f;

    // The first group of that tag, else the first group; null without groups.
    const AudioGroup* GetGroupFor(std::string_view tag) const;
    static zv_FootStepsLibrary FromJson(const JsonValue& value);
};

class zv_Footstep : public Component {
public:
    zv_FootStepsLibrary footStepsLibrary;
    LayerMask surfaceLayers = AllLayers;
    float stepsVolume = 0.7f;
    float stealthModeVolumeMultiplier = 0.1f;
    float walkSpeed = 4;
    float walkStepRate = 0.44f, runStepRate = 0.34f, crouchStepRate = 0.54f;
    float volumeMultiplier = 1;
    std::string lastSurface;

    void OnCreate() override;
    void UpdateStep(float speed);
    void DetectAndPlaySurface();
    void PlayStepForTag(std::string_view tag);
    void PlayStepSound(ClipPtr clip);
    void SetVolumeMuliplier(float multiplier) { volumeMultiplier = multiplier; }

private:
    SoundSource* _source = nullptr;
    float nextRate = 0;
    double lastStepTime = -1e9;
};

}  // namespace pelmix::shooter
