/*
 * Holds the arithmetic, text and colour helpers, the spring, the object pools and the footsteps
 * that the game shares. Angles are in degrees. A pool makes its copies when a name is registered
 * and hands them out in turn; `zv_PoolObjectDeactivator` puts a copy back under the pool once its
 * time is up. Footsteps go from a ray to a surface tag, from the tag to a group of clips and from
 * there to the object's sound source.
 */
#include "shooter/core/utility.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/audio.h"
#include "shooter/core/sounds.h"

namespace pelmix::shooter {

// Colours are written as "#rrggbb"; a shorter string counts as white. The two digits of each
// channel must be hexadecimal, or `std::stoi` throws. Halfway from "#000000" to "#ffffff" each
// channel is 127.5, which rounds to 128 and gives "#808080".
std::string MixColours(const std::string& from, const std::string& to, float t) {
    const auto channel = [](const std::string& colour, int index) {
        return colour.size() >= 7 ? std::stoi(colour.substr(1 + index * 2, 2), nullptr, 16) : 255;
    };
    t = std::clamp(t, 0.f, 1.f);
    std::string result = "#";
    for (int index = 0; index < 3; ++index) {
        const float mixed =
            static_cast<float>(channel(from, index)) * (1 - t) + static_cast<float>(channel(to, index)) * t;
        result += fmt::format("{:02x}", static_cast<int>(std::lround(mixed)));
    }
    return result;
}

// Measures how far `value` lies along the line from a to b, ignoring any sideways distance. The
// result is not clamped: with a at 0 and b at 10 on one axis, 15 gives 1.5. Equal ends give 0.
float zv_MathUtility::InverseLerp(Vec3 a, Vec3 b, Vec3 value) {
    Vec3 span = b - a;
    float length = span.SqrLength();
    return length == 0 ? 0 : Dot(value - a, span) / length;
}

Quat zv_MathUtility::ClampRotationAroundAxis(Quat q, float minimun, float maximun, RotationAxis axis) {
    // Dividing by w turns the component into the tangent of half the angle, for a rotation about
    // that one axis, so w must not be 0. A turn of 120 degrees about X gives tan 60; limited to 90
    // degrees it becomes tan 45 = 1.
    q = {q.x / q.w, q.y / q.w, q.z / q.w, 1};
    float& component = axis == RotationAxis::X ? q.x : q.y;
    float angle = std::clamp(2 * Rad2Deg * std::atan(component), minimun, maximun);
    component = std::tan(0.5f * Deg2Rad * angle);
    // Unit again: every other rotation maths takes it for one.
    return q.Normalized();
}

float zv_MathUtility::Clamp360Angle(float angle, float min, float max) {
    // A minimum above the maximum means the range runs through zero: 300 to 60 allows 300 up to
    // 360 and 0 up to 60, and only what lies between 60 and 300 is moved.
    if (min > max) {
        if (angle > max && angle < min) return GetNearestBetweenTwo(angle, max, min);
        return angle;
    }
    return std::clamp(angle, min, max);
}

// A value exactly halfway goes to `max`.
float zv_MathUtility::GetNearestBetweenTwo(float value, float min, float max) {
    return std::abs(value - min) < std::abs(value - max) ? min : max;
}

// Takes off one turn at most, so 400 becomes 40, but 800 becomes 440 and then ends on `max`.
float zv_MathUtility::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// `fmod` keeps the sign, so results run from just above -360 to 180; negative angles are not
// lifted by a turn.
float zv_MathUtility::WrapAngle(float angle) {
    angle = std::fmod(angle, 360.f);
    return angle > 180 ? angle - 360 : angle;
}

// Compares the two directions as seen along the axis, positive when turning from A to B follows
// the axis by the cross product.
float zv_MathUtility::AngleAroundAxis(Vec3 dirA, Vec3 dirB, Vec3 axis) {
    Vec3 unit = axis.Normalized();
    Vec3 a = ProjectOnPlane(dirA, unit), b = ProjectOnPlane(dirB, unit);
    // A direction parallel to the axis leaves nothing on the plane, so no angle can be told and 0
    // is returned.
    if (a.SqrLength() * b.SqrLength() < 1e-15f) return 0;
    float angle = Angle(a, b);
    return Dot(Cross(a, b), unit) < 0 ? -angle : angle;
}

float zv_MathUtility::AngleSigned(Vec3 a, Vec3 b, Vec3 normal) {
    return std::atan2(Dot(normal, Cross(a, b)), Dot(a, b)) * Rad2Deg;
}

// The size is the full angle in space, height included, while the sign comes from x and z alone:
// positive when the target lies towards +x for a forward of +z. Use the horizontal form to leave
// height out.
float zv_MathUtility::LookAtAngle(Vec3 fromPosition, Vec3 fromForward, Vec3 toPosition) {
    Vec3 to = toPosition - fromPosition;
    if (to.Length() <= 1e-5f) return 0;
    Vec3 direction = to.Normalized();
    float angle = Angle(fromForward, direction);
    return fromForward.z * direction.x - fromForward.x * direction.z < 0 ? -angle : angle;
}

float zv_MathUtility::LookAtAngleHorizontal(Vec3 fromPosition, Vec3 fromForward, Vec3 toPosition) {
    return LookAtAngle(HorizontalVector(fromPosition), HorizontalVector(fromForward), HorizontalVector(toPosition));
}

// Points against the velocity and grows with the square of the speed: at a speed of 10 it is about
// 1.2, at 20 four times as much.
Vec3 zv_MathUtility::CalculateDrag(Vec3 velocity) {
    float speed = velocity.Length();
    return -velocity.Normalized() * (speed * speed * 0.002405282f / 0.2f);
}

// Exact at both ends, since the sine term vanishes at 0 and 1 and the outer factor is 1 at the
// end. In between it overshoots: from 0 to 10, a time of 0.5 gives about 10.5.
float zv_MathUtility::Spring(float from, float to, float time) {
    float t = std::clamp(time, 0.f, 1.f);
    float wave = t + std::pow(1 - t, 2.2f) * std::sin(Pi * t * (2.5f * t * t * t + 0.2f));
    return from + (to - from) * ((1 - t) * 1.2f + 1) * wave;
}

Vec3 zv_MathUtility::Spring(Vec3 from, Vec3 to, float time) {
    return {Spring(from.x, to.x, time), Spring(from.y, to.y, time), Spring(from.z, to.z, time)};
}

std::string zv_StringUtility::GetTimeFormat(float minutes, float seconds) {
    return fmt::format("{:02.0f}:{:02.0f}", minutes, seconds);
}

// Minutes are not carried into hours: 3725 seconds read "62:05".
std::string zv_StringUtility::GetTimeFormat(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// Each capital after the first character gets a space of its own, so "killFeed" becomes "Kill
// Feed" and "HUDScale" becomes "H U D Scale".
std::string zv_StringUtility::NicifyVariableName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (i == 0) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        if (std::isupper(static_cast<unsigned char>(c))) out += ' ';
        out += c;
    }
    return out;
}

std::string zv_StringUtility::GenerateKey(Random& chance, int length) {
    static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghlmnopqrustowuvwxyz";
    std::string key;
    // One draw per character, so the key depends on the state of `chance` and moves it on by
    // `length` draws. A length of 0 or less gives an empty key.
    for (int i = 0; i < length; ++i) key += Alphabet[chance.Next(static_cast<int>(Alphabet.size()))];
    return key;
}

// The new course starts where the spring is now, so the target can change in mid-swing without a
// jump. The clock starts again from 0, because `Evaluate` measures from `startValue`.
void zv_Spring::UpdateEndValue(float value, float velocity) {
    startValue = currentValue;
    endValue = value;
    initialVelocity = velocity;
    springTime = 0;
}

// Solves the damped spring in closed form from the total time since the last target, so the step
// size doesn't add up errors. `x` is the distance still to go.
float zv_Spring::Evaluate(float deltaTime) {
    springTime += deltaTime;
    // The ratio of the damping to the critical one, which picks the branch below. With mass 1 and
    // stiffness 100, a damping of 20 gives 1, 10 gives 0.5 and swings, and 40 gives 2 and creeps.
    float zeta = damping / (2 * std::sqrt(mass * stiffness));
    float w = std::sqrt(stiffness / mass);
    float d = endValue - startValue, v = initialVelocity, t = springTime;
    float x;
    if (zeta < 1) {
        float wd = w * std::sqrt(1 - zeta * zeta);
        x = std::exp(-zeta * w * t) * (d * std::cos(wd * t) + (d * zeta * w - v) / wd * std::sin(wd * t));
    } else if (zeta > 1) {
        float root = w * std::sqrt(zeta * zeta - 1);
        float r1 = -zeta * w + root, r2 = -zeta * w - root;
        // x(0) = d and x'(0) = -v.
        float c2 = (-v - r1 * d) / (r2 - r1);
        float c1 = d - c2;
        x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
    } else {
        // Exactly critical damping needs its own formula: in the other two `wd` or `r2 - r1` would
        // be 0 and end up as a divisor.
        x = std::exp(-w * t) * (d + t * (w * d - v));
    }
    currentValue = endValue - x;
    return currentValue;
}

zv_ObjectPoolingBase* zv_ObjectPoolingBase::Instance(World& world) {
    struct Cached {
        zv_ObjectPoolingBase* Found = nullptr;
    };
    auto& cached = world.Service<Cached>();
    if (!cached.Found || cached.Found->Object().IsBeingDestroyed())
        cached.Found = world.FindComponent<zv_ObjectPoolingBase>();
    return cached.Found;
}

zv_ObjectPooling* zv_ObjectPooling::Instance(World& world) {
    struct Cached {
        zv_ObjectPooling* Found = nullptr;
    };
    auto& cached = world.Service<Cached>();
    if (!cached.Found || cached.Found->Object().IsBeingDestroyed())
        cached.Found = world.FindComponent<zv_ObjectPooling>();
    return cached.Found;
}

void zv_ObjectPooling::OnCreate() {
    for (const PreRegister& entry : pooledPrefabs) RegisterObject(entry.Name, entry.Prefab, entry.Lenght);
}

// Makes the copies at once, inactive and as children of the pool, so later takes need no new
// objects. Registering a name again replaces its entry.
void zv_ObjectPooling::RegisterObject(const std::string& name, const std::string& templateName, int count) {
    if (templateName.empty()) {
        Log::Warning("Can't pooled the prefab for: {} because the prefab has not been assigned.", name);
        return;
    }
    PoolObject pool{templateName, {}, 0};
    for (int i = 0; i < count; ++i) {
        GameObject* copy = shooter::Instantiate(GetWorld(), templateName, {}, {}, &Object());
        // If the template can't be made, further tries are given up. A pool left empty this way is
        // reported as unregistered when something is taken from it.
        if (!copy) break;
        copy->SetActive(false);
        pool.PoolList.push_back(copy);
    }
    _pools[name] = std::move(pool);
}

GameObject* zv_ObjectPooling::Instantiate(const std::string& objectName, Vec3 position, Quat rotation) {
    auto found = _pools.find(objectName);
    if (found == _pools.end() || found->second.PoolList.empty()) {
        Log::Error("Object {} has not been register for pooling.", objectName);
        return nullptr;
    }
    PoolObject& pool = found->second;
    // Slots are used strictly in turn, without asking whether a copy is still in use: a pool of
    // three gives out its first copy again on the fourth take. The count must therefore cover as
    // many copies as are needed at the same time.
    GameObject*& slot = pool.PoolList[pool.CurrentPool];
    // Someone may have destroyed the copy instead of hiding it; its slot is then filled afresh.
    if (slot->IsBeingDestroyed()) slot = shooter::Instantiate(GetWorld(), pool.Prefab, {}, {}, &Object());
    pool.CurrentPool = (pool.CurrentPool + 1) % pool.PoolList.size();
    if (!slot) return nullptr;
    // Switching off first makes a copy that is still active go through its enabling again, and the
    // pose is set while it is hidden.
    slot->SetActive(false);
    slot->SetPose(position, rotation);
    slot->SetActive(true);
    return slot;
}

void zv_PoolObjectDeactivator::OnCreate() {
    // Remembers the parent's name only when that parent is a root object, because `Disable` looks
    // for it among the roots.
    if (const GameObject* parent = Object().Parent(); parent && !parent->Parent()) _pool = parent->Name();
}

void zv_PoolObjectDeactivator::OnEnable() {
    StartRoutine(Later());
}

Routine zv_PoolObjectDeactivator::Later() {
    co_await WaitSeconds(lifeTime);
    Disable();
}

// An object that is not pooled is destroyed. A pooled one goes back under the root it came from,
// or failing that under the world's pool, and is hidden. With neither found it keeps its present
// parent.
void zv_PoolObjectDeactivator::Disable() {
    if (!Pooled) {
        GetWorld().Destroy(Object());
        return;
    }
    GameObject* home = nullptr;
    for (GameObject* root : GetWorld().Roots()) {
        if (!_pool.empty() && root->Name() == _pool && !root->IsBeingDestroyed()) home = root;
    }
    if (!home) {
        if (zv_ObjectPooling* pool = zv_ObjectPooling::Instance(GetWorld())) home = &pool->Object();
    }
    if (home) Object().SetParent(home, false);
    Object().SetActive(false);
}

void zv_DestroyAfter::OnStart() {
    // A time of 0 or less means this component never destroys its object.
    if (destroyAfter > 0) StartRoutine(Later());
}

Routine zv_DestroyAfter::Later() {
    co_await WaitSeconds(destroyAfter);
    GetWorld().Destroy(Object());
}

ClipPtr zv_FootStepsLibrary::AudioGroup::GetRandomClip(Random& chance) const {
    return StepSounds.empty() ? nullptr : StepSounds[chance.Next(static_cast<int>(StepSounds.size()))];
}

const zv_FootStepsLibrary::AudioGroup* zv_FootStepsLibrary::GetGroupFor(std::string_view tag) const {
    for (const AudioGroup& group : Groups) {
        if (group.Tag == tag) return &group;
    }
    // Surfaces without a group sound like the first one in the library, so that group serves as
    // the default. Only an empty library gives null.
    return Groups.empty() ? nullptr : &Groups.front();
}

zv_FootStepsLibrary zv_FootStepsLibrary::FromJson(const JsonValue& value) {
    zv_FootStepsLibrary library;
    for (const JsonValue& group : value["Groups"].AsList()) {
        AudioGroup entry{group["Tag"].AsString(), {}};
        for (const JsonValue& sound : group["StepSounds"].AsList()) {
            // A name that yields no clip is skipped, so a group may end up with fewer sounds than
            // listed, or none.
            if (ClipPtr clip = SynthesiseSound(sound.AsString())) entry.StepSounds.push_back(clip);
        }
        library.Groups.push_back(std::move(entry));
    }
    library.pitchMin = static_cast<float>(value["pitchRange"].At(0).AsDouble(0.95));
    library.pitchMax = static_cast<float>(value["pitchRange"].At(1).AsDouble(1.05));
    return library;
}

void zv_Footstep::OnCreate() {
    World& world = GetWorld();
    // A library filled in beforehand wins over the shared one from the resources.
    if (footStepsLibrary.Groups.empty()) {
        if (const JsonValue* library = world.Service<Resources>().Json("FootSteps")) {
            footStepsLibrary = zv_FootStepsLibrary::FromJson(*library);
        }
    }
    _source = Object().GetComponent<SoundSource>();
    if (!_source) _source = &Object().AddComponent<SoundSource>();
    _source->PlayOnStart = false;
    if (!world.IsServer()) {
        if (zv_AudioController* controller = zv_AudioController::Instance(world)) {
            _source->MaxDistance = controller->maxFootstepDistance;
        }
        _source->SpatialBlend = 1;
    }
}

void zv_Footstep::UpdateStep(float speed) {
    double now = GetWorld().Time().Time;
    // Called as often as the owner likes; steps sound only when more than `nextRate` seconds have
    // passed since the last.
    if (now - lastStepTime <= nextRate) return;
    DetectAndPlaySurface();
    // The speed at this step sets the wait until the next one. Within 1 of `walkSpeed` counts as
    // walking: with a walk speed of 4, above 5 is running and below 3 is crouching.
    nextRate = speed > walkSpeed + 1 ? runStepRate : speed < walkSpeed - 1 ? crouchStepRate : walkStepRate;
    lastStepTime = now;
}

void zv_Footstep::DetectAndPlaySurface() {
    RaycastHit hit;
    CastOptions options{surfaceLayers, true, &Object().Root()};
    // Starts a little above the feet so that ground at exactly their height is still hit. With
    // nothing in reach there is no sound and `lastSurface` keeps its old value.
    if (!GetWorld().Physics().Raycast(Object().Position() + Vec3{0, 0.1f, 0}, Vec3::Down(), 5, hit, options)) return;
    PlayStepForTag(hit.Tag());
}

void zv_Footstep::PlayStepForTag(std::string_view tag) {
    // Records the tag that was hit, even when the sound comes from the default group.
    lastSurface = tag;
    const auto* group = footStepsLibrary.GetGroupFor(tag);
    if (group) PlayStepSound(group->GetRandomClip(GetWorld().Chance()));
}

void zv_Footstep::PlayStepSound(ClipPtr clip) {
    if (!clip || !_source) return;
    Random& chance = GetWorld().Chance();
    // A new pitch for each step keeps repeated clips from sounding alike.
    _source->Pitch = static_cast<float>(chance.NextDouble(footStepsLibrary.pitchMin, footStepsLibrary.pitchMax));
    _source->Volume = volumeMultiplier * stepsVolume;
    _source->SetClip(std::move(clip));
    _source->Play();
}

}  // namespace pelmix::shooter
