// The world of one process (a client, a listen host or a dedicated server): its objects, their components, the four
// ticks, time, chance, physics and the services the game reaches by type. Several worlds live side by side in one
// process, each with its own clock, so a test can run a server and its clients together.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/async/clock.h"
#include "platform/async/random.h"
#include "shooter/engine/maths.h"
#include "shooter/engine/routine.h"

namespace pelmix {
class Mixer;
}  // namespace pelmix

namespace pelmix::shooter {

class World;
class GameObject;
class PhysicsWorld;
class Collider;
struct Collision;

enum class Role { Client, Host, Server };

// The ticks a component may take; it is listed only for those its class overrides.
enum TickFlags : unsigned { TickFrame = 1, TickFixed = 2, TickLate = 4, TickSlow = 8 };

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *_object; }
    World& GetWorld() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active with all its parents, and not being destroyed.
    bool IsActiveAndEnabled() const;

    // A routine runs at once up to its first wait, and stops when this component is disabled, its object is
    // deactivated or either is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Once, when the object is first active. A subclass calls the base version first.
    virtual void OnCreate() {}
    // Once, before the first tick after creation.
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnSlowUpdate() {}

    // Physics news for every component of the objects involved, after each step.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

protected:
    Component() = default;
    bool IsAttached() const { return _object != nullptr; }

private:
    friend class GameObject;
    friend class World;
    GameObject* _object = nullptr;
    unsigned _ticks = 0;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    // OnEnable was called and OnDisable not since.
    bool _live = false;
};

template <class T>
constexpr unsigned TicksOverriddenBy() {
    unsigned ticks = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) ticks |= TickFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) ticks |= TickFixed;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) ticks |= TickLate;
    if constexpr (!std::is_same_v<decltype(&T::OnSlowUpdate), void (Component::*)()>) ticks |= TickSlow;
    return ticks;
}

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& GetWorld() const { return *_world; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // 0 to 31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    // The scene it came with, or 0 for one made at run time outside any.
    int Scene() const { return _scene; }
    bool IsBeingDestroyed() const { return _destroying; }

    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    GameObject& Root();
    const std::vector<GameObject*>& Children() const { return _children; }
    // With `keepWorldPose`, the object stays where it is in the world; otherwise its local pose is kept.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    bool IsChildOf(const GameObject& ancestor) const;
    // The first descendant of that name, depth first; inactive ones only when asked.
    GameObject* Find(std::string_view name, bool includeInactive = false);

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 position) { _localPosition = position; }
    void SetLocalRotation(Quat rotation) { _localRotation = rotation.Normalized(); }
    void SetLocalScale(Vec3 scale) { _localScale = scale; }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { _localRotation = Quat::Euler(degrees); }

    Vec3 Position() const;
    Quat Rotation() const;
    // The scale that parents and self multiply to; rotated parents are taken as if they were not.
    Vec3 LossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetPose(Vec3 position, Quat rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(Vec3 localDegrees) { SetLocalRotation(_localRotation * Quat::Euler(localDegrees)); }
    void LookAt(Vec3 target, Vec3 up = Vec3::Up()) { SetRotation(Quat::LookRotation(target - Position(), up)); }

    template <class T, class... Arguments>
    T& AddComponent(Arguments&&... arguments) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& result = *component;
        Attach(std::move(component), TicksOverriddenBy<T>());
        return result;
    }
    // Also finds a disabled one.
    template <class T>
    T* GetComponent() const {
        for (auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (GameObject* child : _children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() {
        for (GameObject* object = this; object; object = object->_parent) {
            if (auto* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // At the end of the frame.
    void Destroy(Component& component);

private:
    friend class World;
    GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}
    void Attach(std::unique_ptr<Component> component, unsigned ticks);
    void Activated();
    void Deactivated();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* component : GetComponents<T>()) found.push_back(component);
        for (GameObject* child : _children) child->CollectInChildren(found, includeInactive);
    }

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    int _scene = 0;
    bool _active = true;
    bool _destroying = false;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    std::vector<std::unique_ptr<Component>> _components;
};

// The world's clock as the game sees it. Seconds are doubles here and floats where the game reads them.
struct WorldTime {
    // Game time since the world began, scaled; within a physics step, that step's time.
    double Time = 0;
    double RealTime = 0;
    // Of this frame, scaled; within a physics step, the step.
    float DeltaTime = 0;
    float UnscaledDeltaTime = 0;
    float SmoothDeltaTime = 0;
    float FixedDeltaTime = 0.02f;
    double FixedTime = 0;
    float TimeScale = 1;
    // A frame longer than this counts as this long in game time, so physics never has to catch up forever.
    float MaximumDeltaTime = 1.f / 3;
    int64_t FrameCount = 0;
    bool InFixedStep = false;
};

struct WorldOptions {
    Clock* Time = nullptr;
    uint64_t Seed = 1;
    Role Kind = Role::Client;
    // Where levels, templates and settings are read from.
    std::string ContentFolder;
    // Where timed work of the world's own runs, such as a server's silent sound output; none in most tests.
    Executor* Work = nullptr;
    // A client's: the mixer that the device plays, into which the world's own sounds mix; none plays them unheard.
    Mixer* Speaker = nullptr;
};

class World {
public:
    explicit World(WorldOptions options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Role Kind() const { return _options.Kind; }
    Clock& GetClock() const { return *_options.Time; }
    Executor* Work() const { return _options.Work; }
    Mixer* Speaker() const { return _options.Speaker; }
    bool IsServer() const { return _options.Kind == Role::Server; }
    const std::string& ContentFolder() const { return _options.ContentFolder; }
    Random& Chance() { return _random; }
    const WorldTime& Time() const { return _time; }
    void SetTimeScale(float scale) { _time.TimeScale = scale < 0 ? 0 : scale; }
    // The slow tick's interval.
    double SlowTickInterval = 0.5;
    PhysicsWorld& Physics() { return *_physics; }

    // At the root of the current scene, active.
    GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // At the end of the frame, with its children.
    void Destroy(GameObject& object);
    // Now, with its children; not from inside that object's own hooks.
    void DestroyImmediate(GameObject& object);
    // An active object of that name at any depth; the first made wins.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return _objects.size(); }
    // The first component of that type on an active object, in order of making: the Parts' scene search.
    template <class T>
    T* FindComponent() const {
        for (auto& object : _objects) {
            if (object->_destroying || !object->ActiveInHierarchy()) continue;
            if (auto* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // Every component of that type on active objects, in order of making.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (auto& object : _objects) {
            if (object->_destroying || !object->ActiveInHierarchy()) continue;
            for (T* component : object->GetComponents<T>()) found.push_back(component);
        }
        return found;
    }

    // A service of the world that no scene owns (the event hub, the local player's view id...), made on first use.
    template <class T>
    T& Service() {
        auto& slot = _services[std::type_index(typeid(T))];
        if (!slot) {
            _serviceOrder.emplace_back(typeid(T));
            if constexpr (std::is_constructible_v<T, World&>)
                slot = std::make_shared<T>(*this);
            else
                slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        auto& slot = _services[std::type_index(typeid(T))];
        if (!slot) _serviceOrder.emplace_back(typeid(T));
        slot = std::move(service);
    }

    // Scenes: objects made while a scene is current belong to it.
    int CurrentScene() const { return _currentScene; }
    const std::string& SceneName(int scene) const;
    // A new scene by that name; unless additive, every object of the other scenes goes first.
    int BeginScene(std::string name, bool additive);
    void UnloadScene(int scene);
    // Makes a root object and its children belong to that scene; scene 0 is never unloaded.
    void MoveToScene(GameObject& object, int scene);

    // One frame: physics steps as game time asks, then the slow and frame ticks, routines, the late tick, and the
    // destruction of what was destroyed. Time comes from the clock.
    void Frame();
    // The time on the clock since the last frame passes outside the world: the next frame counts from now.
    void ForgetElapsed() { _lastClock = _options.Time->Now(); }
    // Lists of components that take each tick, for tests and statistics.
    size_t TickMembers(TickFlags tick) const;
    // Work of a service that runs once in every physics step, before the components' fixed ticks, with the step's
    // length; an owner takes its hooks away before it goes.
    void AddStepHook(const void* owner, std::function<void(float)> hook);
    void RemoveStepHooks(const void* owner);

private:
    friend class Component;
    friend class GameObject;
    struct RoutineEntry;

    void Register(Component& component);
    void Unregister(Component& component);
    void RunTick(std::vector<Component*>& list, void (Component::*tick)());
    void StartPending();
    void FixedStep();
    void ResumeRoutines(bool fixedStep);
    void StopRoutinesOf(Component& component);
    void FlushDestroyed();
    void Erase(GameObject& object);

    WorldOptions _options;
    Random _random;
    WorldTime _time;
    Duration _lastClock{};
    bool _firstFrame = true;
    double _lastSlowTick = 0;
    std::unique_ptr<PhysicsWorld> _physics;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _doomed;
    std::vector<std::pair<GameObject*, Component*>> _doomedComponents;
    std::vector<Component*> _frameList, _fixedList, _lateList, _slowList;
    std::vector<Component*> _pendingStart;
    // Before the services, so that a service leaving with the world still finds them.
    std::vector<std::pair<const void*, std::function<void(float)>>> _stepHooks;
    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    uint64_t _nextRoutine = 1;
    std::map<std::type_index, std::shared_ptr<void>> _services;
    // The services in the order they were made: they go in the reverse, so that one finds those it was made on.
    std::vector<std::type_index> _serviceOrder;
    std::map<int, std::string> _scenes;
    int _currentScene = 0;
    int _nextScene = 1;
};

}  // namespace pelmix::shooter
