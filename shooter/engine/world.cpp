/*
 * Runs the object tree, the life of its components, the game clock and the routines. Frame is the
 * pulse: it starts new components, runs as many fixed steps as the clock has room for, then the
 * slow and frame ticks, the routines, the late tick, and last the queued destruction. Tick lists
 * change only in Register and Unregister, which waking, sleeping, enabling and destroying all go
 * through. Hooks may create, disable or destroy things while lists are being walked, so loops go
 * by index, entries are marked before they are removed, and Destroy leaves the freeing to the end
 * of the frame.
 */
#include "shooter/engine/world.h"

#include <algorithm>
#include <cassert>

#include "shooter/engine/physics.h"

namespace pelmix::shooter {

// One started routine. The entry owns the coroutine frame behind Handle, and the handle is emptied
// once that frame is destroyed. Entries are held by pointer, so their addresses last while the
// list grows.
struct World::RoutineEntry {
    RoutineId Id;
    Component* Owner = nullptr;
    Routine::Handle Handle;
    // When its present wait began.
    int64_t Frame = 0;
    int64_t FixedStep = 0;
    // On the real clock for a wait in real seconds and on the game clock otherwise; only the two
    // waits in seconds read it.
    double Deadline = 0;
    // True while the body is executing. Its frame must not be destroyed then, so a stop only sets
    // Stopped and whoever resumed it cleans up.
    bool Running = false;
    bool Stopped = false;
};

namespace {

int64_t FixedStepsOf(const WorldTime& time) {
    return static_cast<int64_t>(time.FixedTime / time.FixedDeltaTime + 0.5);
}

}  // namespace

World& Component::GetWorld() const {
    return _object->GetWorld();
}

// Under a sleeping object only the flag changes; Activated reads it when the object wakes.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_object->ActiveInHierarchy() || _object->IsBeingDestroyed()) return;
    World& world = GetWorld();
    if (enabled) {
        // A hook of an earlier component may enable this one before Activated has reached it. It
        // is then created here, and the flag keeps Activated from creating it again.
        if (!_created) {
            _created = true;
            OnCreate();
        }
        world.Register(*this);
    } else {
        world.Unregister(*this);
    }
}

// _live already says that the object was awake when the component was registered, so no parents
// are walked. Objects marked by Destroy drop out at once, although their hooks come later.
bool Component::IsActiveAndEnabled() const {
    return _enabled && _live && !_object->IsBeingDestroyed();
}

// Runs the routine up to its first wait before returning. The id comes back empty if the owner is
// disabled, asleep or being destroyed; a routine that finishes at once still gets a real one.
RoutineId Component::StartRoutine(Routine routine) {
    World& world = GetWorld();
    auto entry = std::make_unique<World::RoutineEntry>();
    entry->Id = RoutineId{world._nextRoutine++};
    entry->Owner = this;
    entry->Handle = routine.Release();
    // Release has handed the coroutine frame over, so a refused routine has to be destroyed here.
    // The test does not ask for _live, which lets OnCreate start routines before the component is
    // registered.
    if (!entry->Handle || !_enabled || _object->IsBeingDestroyed() || !_object->ActiveInHierarchy()) {
        if (entry->Handle) entry->Handle.destroy();
        return {};
    }
    RoutineId id = entry->Id;
    World::RoutineEntry& placed = *world._routines.emplace_back(std::move(entry));
    // Not through `placed` after resuming: the routine may start others, which moves the list's storage but not
    // the entries themselves.
    placed.Running = true;
    placed.Handle.resume();
    placed.Running = false;
    // The wait counts from now: at 4 s of game time, a wait of 1 s gets the deadline 5.
    const WorldTime& time = world._time;
    placed.Frame = time.FrameCount;
    placed.FixedStep = FixedStepsOf(time);
    const Wait& wait = placed.Handle.promise().Waiting;
    placed.Deadline = (wait.What == Wait::Kind::RealSeconds ? time.RealTime : time.Time) + wait.Seconds;
    // The entry itself stays in the list, as ResumeRoutines may be walking it further up the
    // stack; its closing sweep removes it.
    if (placed.Handle.done() || placed.Stopped) {
        placed.Handle.destroy();
        placed.Handle = {};
        placed.Stopped = true;
    }
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& entry : GetWorld()._routines) {
        if (entry->Id != id || entry->Stopped) continue;
        entry->Stopped = true;
        // A routine may stop itself, and destroying its frame under its own feet would be
        // undefined, so a running one is only marked.
        if (!entry->Running && entry->Handle) {
            entry->Handle.destroy();
            entry->Handle = {};
        }
    }
}

void Component::StopAllRoutines() {
    GetWorld().StopRoutinesOf(*this);
}

GameObject::~GameObject() = default;

// Out-of-range layers go to the nearest end: 40 becomes 31 and -1 becomes 0.
void GameObject::SetLayer(int layer) {
    _layer = std::clamp(layer, 0, 31);
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (GameObject* child : _children) child->SetLayerRecursively(layer);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object; object = object->_parent) {
        if (!object->_active) return false;
    }
    return true;
}

// Below a sleeping parent only the flag is recorded, as nothing in the subtree changes state until
// the parent wakes.
void GameObject::SetActive(bool active) {
    if (_active == active) return;
    bool parentActive = !_parent || _parent->ActiveInHierarchy();
    _active = active;
    if (!parentActive || _destroying) return;
    if (active)
        Activated();
    else
        Deactivated();
}

// Wakes this object's components, then its children. The loops go by index because a hook may add
// components or children and so move the storage; the flags keep such newcomers from being created
// or registered twice.
void GameObject::Activated() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!component._created) {
            component._created = true;
            component.OnCreate();
        }
        // OnCreate may have switched the component off, or already got it registered, so both
        // flags are read after it.
        if (component._enabled && !component._live) _world->Register(component);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i]->_active) _children[i]->Activated();
    }
}

// _created and _started are left set, so waking again brings OnEnable but no second OnCreate or
// OnStart.
void GameObject::Deactivated() {
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components[i]->_live) _world->Unregister(*_components[i]);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i]->_active) _children[i]->Deactivated();
    }
}

GameObject& GameObject::Root() {
    GameObject* object = this;
    while (object->_parent) object = object->_parent;
    return *object;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    // A parent from the object's own subtree would close a ring, and every walk up the parents
    // would then run forever.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    bool wasActive = ActiveInHierarchy();
    // The world pose is worked out through _parent, so it must be read before the link changes.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (keepWorldPose) {
        SetPose(position, rotation);
        // Finds the local scale that gives the old world scale under the new parent: 1 under a
        // parent of 2 becomes 0.5. An axis on which the parent's scale is 0 gets 0 instead of a
        // division by zero.
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
        _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
    }
    bool nowActive = ActiveInHierarchy();
    // Hooks run only if the move changed whether the object is awake, so moving between two waking
    // parents is silent.
    if (wasActive != nowActive && !_destroying) {
        if (nowActive)
            Activated();
        else
            Deactivated();
    }
}

// True at any depth below the ancestor, but not for the object itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = _parent; object; object = object->_parent) {
        if (object == &ancestor) return true;
    }
    return false;
}

// Searches depth first, so a match deep under the first child comes before the second child.
// Skipping an inactive child hides its whole subtree.
GameObject* GameObject::Find(std::string_view name, bool includeInactive) {
    for (GameObject* child : _children) {
        if (!includeInactive && !child->_active) continue;
        if (child->_name == name) return child;
        if (GameObject* found = child->Find(name, includeInactive)) return found;
    }
    return nullptr;
}

Vec3 GameObject::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quat GameObject::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

Vec3 GameObject::LossyScale() const {
    return _parent ? Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void GameObject::SetPosition(Vec3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

// Taking the parent's rotation off first makes parent times local give the wanted rotation again;
// normalizing keeps rounding errors from building up.
void GameObject::SetRotation(Quat rotation) {
    _localRotation = (_parent ? _parent->Rotation().Inverse() * rotation : rotation).Normalized();
}

void GameObject::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Scales, then turns, then moves. At position 1 with scale 2 and no turn, local x of 3 becomes 1 +
// 2 * 3 = 7.
Vec3 GameObject::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order, so 7 in that example gives (7 - 1) / 2 = 3. An axis
// scaled to 0 cannot be undone and gives 0.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    Vec3 local = Rotation().Inverse() * (world - Position());
    Vec3 scale = LossyScale();
    auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {divide(local.x, scale.x), divide(local.y, scale.y), divide(local.z, scale.z)};
}

// Takes ownership of the component. If the object is asleep, OnCreate waits until it wakes.
void GameObject::Attach(std::unique_ptr<Component> owned, unsigned ticks) {
    Component& component = *owned;
    component._object = this;
    component._ticks = ticks;
    _components.push_back(std::move(owned));
    if (!ActiveInHierarchy() || _destroying) return;
    component._created = true;
    component.OnCreate();
    // OnCreate may have disabled or registered the component, or marked the object for
    // destruction, so everything is read again.
    if (component._enabled && !component._live && !_destroying) _world->Register(component);
}

// The component is disabled now but freed only in FlushDestroyed, so it can ask for this from one
// of its own hooks.
void GameObject::Destroy(Component& component) {
    if (component._object != this) return;
    if (component._live) _world->Unregister(component);
    component._enabled = false;
    _world->_doomedComponents.emplace_back(this, &component);
}

World::World(WorldOptions options)
    : _options(std::move(options)), _random(_options.Seed), _physics(std::make_unique<PhysicsWorld>(*this)) {
    assert(_options.Time);
    // UnloadScene does not erase scene 0, so the map keeps at least this entry.
    _scenes[0] = "";
}

World::~World() {
    // Objects go while physics still stands, children after their parents' hooks.
    while (!_objects.empty()) {
        GameObject& root = _objects.back()->Root();
        DestroyImmediate(root);
    }
    _routines.clear();
    // A service may still reach a service made before it as it goes (the bots' host detaches from the runtime).
    while (!_serviceOrder.empty()) {
        const std::type_index type = _serviceOrder.back();
        _serviceOrder.pop_back();
        auto found = _services.find(type);
        if (found == _services.end()) continue;
        // The entry leaves the map before the destructor runs, so that a destructor looking up
        // another service does not meet a half-erased one.
        std::shared_ptr<void> going = std::move(found->second);
        _services.erase(found);
        going.reset();
    }
    _services.clear();
    // Goes last, since hooks and service destructors may still reach for physics.
    _physics.reset();
}

// The world owns every object in one flat list, and parent and child links are plain pointers. A
// child takes its parent's scene, even when another one is current.
GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    object->_scene = _currentScene;
    GameObject& created = *object;
    _objects.push_back(std::move(object));
    if (parent) {
        created._parent = parent;
        parent->_children.push_back(&created);
        created._scene = parent->_scene;
    }
    return created;
}

// Marks the whole subtree at once, which stops its ticks, but queues only the top object. Hooks
// and freeing wait for FlushDestroyed, so references hold for the rest of the frame; a second call
// does nothing.
void World::Destroy(GameObject& object) {
    if (object._destroying) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* next = stack.back();
        stack.pop_back();
        next->_destroying = true;
        for (GameObject* child : next->_children) stack.push_back(child);
    }
    _doomed.push_back(&object);
}

// Works in passes over the subtree, parents before children: all components are disabled, then all
// get OnDestroy, and only then is anything unlinked or freed. A hook can thus still reach any
// object of the subtree.
void World::DestroyImmediate(GameObject& object) {
    // Hooks first, deepest last, as the object still stands.
    std::vector<GameObject*> order{&object};
    for (size_t i = 0; i < order.size(); ++i) {
        for (GameObject* child : order[i]->_children) order.push_back(child);
    }
    for (GameObject* next : order) {
        next->_destroying = true;
        for (auto& component : next->_components) {
            if (component->_live) Unregister(*component);
        }
    }
    for (GameObject* next : order) {
        for (auto& component : next->_components) {
            std::erase(_pendingStart, component.get());
            // A component that never woke had no OnCreate and gets no OnDestroy. The flag is
            // cleared first so that the hook runs once.
            if (component->_created) {
                component->_created = false;
                component->OnDestroy();
            }
        }
    }
    if (object._parent) std::erase(object._parent->_children, &object);
    object._parent = nullptr;
    for (GameObject* next : order) {
        // A child destroyed earlier in the frame has its own place in the queue, which would
        // dangle once the child is freed with its parent.
        std::erase(_doomed, next);
        std::erase_if(_doomedComponents, [&](auto& doomed) { return doomed.first == next; });
    }
    std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& owned) {
        return std::ranges::find(order, owned.get()) != order.end();
    });
}

// Of several objects with one name, the earliest created that is awake and not marked for
// destruction wins.
GameObject* World::Find(std::string_view name) const {
    for (auto& object : _objects) {
        if (object->_name == name && !object->_destroying && object->ActiveInHierarchy()) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (auto& object : _objects) {
        if (object->_tag == tag && !object->_destroying && object->ActiveInHierarchy()) found.push_back(object.get());
    }
    return found;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& object : _objects) {
        if (!object->_parent) roots.push_back(object.get());
    }
    return roots;
}

// The fallback is static because a reference to it is returned for an unknown number.
const std::string& World::SceneName(int scene) const {
    static const std::string none;
    auto found = _scenes.find(scene);
    return found == _scenes.end() ? none : found->second;
}

int World::BeginScene(std::string name, bool additive) {
    if (!additive) {
        // The numbers are collected first, as UnloadScene erases from the map that this loop
        // walks.
        std::vector<int> others;
        for (auto& [id, sceneName] : _scenes) {
            if (id != 0) others.push_back(id);
        }
        for (int other : others) UnloadScene(other);
    }
    int scene = _nextScene++;
    _scenes[scene] = std::move(name);
    _currentScene = scene;
    return scene;
}

void World::MoveToScene(GameObject& object, int scene) {
    object._scene = scene;
    for (GameObject* child : object._children) MoveToScene(*child, scene);
}

// Only roots are compared: children go with their root, whatever scene they carry.
void World::UnloadScene(int scene) {
    for (GameObject* root : Roots()) {
        if (root->_scene == scene) DestroyImmediate(*root);
    }
    if (scene != 0) _scenes.erase(scene);
    // The current scene falls back to the highest number left: with 0, 2 and 3 open, unloading 3
    // makes 2 current.
    if (_currentScene == scene) _currentScene = _scenes.empty() ? 0 : _scenes.rbegin()->first;
}

void World::Register(Component& component) {
    // Set before the hook, so that OnEnable already sees the component as active.
    component._live = true;
    component.OnEnable();
    // OnEnable may have switched it off again.
    if (!component._live) return;
    if (component._ticks & TickFrame) _frameList.push_back(&component);
    if (component._ticks & TickFixed) _fixedList.push_back(&component);
    if (component._ticks & TickSlow) _slowList.push_back(&component);
    if (component._ticks & TickLate) _lateList.push_back(&component);
    // Unregister leaves the queue alone, so a component switched off and on before its start may
    // still be waiting in it.
    if (!component._started && std::ranges::find(_pendingStart, &component) == _pendingStart.end()) {
        _pendingStart.push_back(&component);
    }
}

// The component is out of every list and its routines are stopped before OnDisable runs.
void World::Unregister(Component& component) {
    component._live = false;
    std::erase(_frameList, &component);
    std::erase(_fixedList, &component);
    std::erase(_slowList, &component);
    std::erase(_lateList, &component);
    StopRoutinesOf(component);
    component.OnDisable();
}

size_t World::TickMembers(TickFlags tick) const {
    switch (tick) {
        case TickFrame: return _frameList.size();
        case TickFixed: return _fixedList.size();
        case TickLate: return _lateList.size();
        case TickSlow: return _slowList.size();
    }
    return 0;
}

// A component added during the pass lands at the end of the list and gets its tick in the same
// pass.
void World::RunTick(std::vector<Component*>& list, void (Component::*tick)()) {
    // The count is read again at each step: a member that leaves during the pass shortens it.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (component->IsActiveAndEnabled()) (component->*tick)();
    }
}

// The batch is swapped out because OnStart may queue more components; the outer loop starts those
// too. One that is inactive now is dropped, and Register queues it again when it wakes.
void World::StartPending() {
    while (!_pendingStart.empty()) {
        std::vector<Component*> pending;
        pending.swap(_pendingStart);
        for (Component* component : pending) {
            if (component->_started) continue;
            if (!component->IsActiveAndEnabled()) continue;
            component->_started = true;
            component->OnStart();
        }
    }
}

void World::Frame() {
    Duration now = _options.Time->Now();
    double real = _firstFrame ? 0 : std::chrono::duration<double>(now - _lastClock).count();
    _firstFrame = false;
    _lastClock = now;
    _time.UnscaledDeltaTime = static_cast<float>(real);
    _time.RealTime += real;
    double delta = std::min(real, static_cast<double>(_time.MaximumDeltaTime)) * _time.TimeScale;
    // Worked out before the loop, which overwrites Time with the time of each step.
    double target = _time.Time + delta;

    StartPending();
    // Time short of a whole step carries over: with steps of 0.02 s and a target of 0.05 s, two
    // steps run and 0.01 s is left. The tiny margin keeps rounding from putting off a step that is
    // due.
    while (_time.FixedTime + _time.FixedDeltaTime <= target + 1e-9) {
        _time.FixedTime += _time.FixedDeltaTime;
        _time.Time = _time.FixedTime;
        _time.DeltaTime = _time.FixedDeltaTime;
        _time.InFixedStep = true;
        FixedStep();
        _time.InFixedStep = false;
    }

    _time.Time = target;
    _time.DeltaTime = static_cast<float>(delta);
    // Moves a fifth of the way to the new value: from 0.02, a frame of 0.04 gives 0.024. The first
    // frame has nothing to blend with.
    _time.SmoothDeltaTime = _time.FrameCount == 0
                                ? _time.DeltaTime
                                : _time.SmoothDeltaTime + (_time.DeltaTime - _time.SmoothDeltaTime) * 0.2f;
    ++_time.FrameCount;

    // Components made during the fixed steps must start before their first update.
    StartPending();
    if (!_slowList.empty() && _time.Time - _lastSlowTick >= SlowTickInterval) {
        // Counts on from now and not from when the tick was due, so a long frame brings one slow
        // tick and no catching up.
        _lastSlowTick = _time.Time;
        RunTick(_slowList, &Component::OnSlowUpdate);
    }
    RunTick(_frameList, &Component::OnUpdate);
    ResumeRoutines(false);
    RunTick(_lateList, &Component::OnLateUpdate);
    FlushDestroyed();
}

// The owner is only a key for RemoveStepHooks, compared by address.
void World::AddStepHook(const void* owner, std::function<void(float)> hook) {
    _stepHooks.emplace_back(owner, std::move(hook));
}

void World::RemoveStepHooks(const void* owner) {
    std::erase_if(_stepHooks, [owner](const auto& hook) { return hook.first == owner; });
}

// Physics comes after the hooks and fixed ticks, so the forces they add count in this step, and
// routines resume with the bodies already moved.
void World::FixedStep() {
    StartPending();
    // By number: a hook may make a service that adds one of its own.
    for (size_t i = 0; i < _stepHooks.size(); ++i) {
        // A copy, because a hook that adds another may move the list's storage while it is being
        // called.
        auto hook = _stepHooks[i].second;
        hook(_time.FixedDeltaTime);
    }
    RunTick(_fixedList, &Component::OnFixedUpdate);
    _physics->Step(_time.FixedDeltaTime);
    ResumeRoutines(true);
}

// Runs after each fixed step and once a frame. Only waits for a fixed step end in the first case,
// and all other kinds in the second.
void World::ResumeRoutines(bool fixedStep) {
    int64_t steps = FixedStepsOf(_time);
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry* entry = _routines[i].get();
        if (entry->Stopped || !entry->Handle || !entry->Owner->IsActiveAndEnabled()) continue;
        const Wait& wait = entry->Handle.promise().Waiting;
        bool due = false;
        switch (wait.What) {
            // The comparison is strict, so a routine that began to wait in this frame's update is
            // not resumed until the next frame.
            case Wait::Kind::Frame: due = !fixedStep && _time.FrameCount > entry->Frame; break;
            case Wait::Kind::FixedStep: due = fixedStep && steps > entry->FixedStep; break;
            case Wait::Kind::GameSeconds: due = !fixedStep && _time.Time >= entry->Deadline; break;
            case Wait::Kind::RealSeconds: due = !fixedStep && _time.RealTime >= entry->Deadline; break;
            case Wait::Kind::Condition: due = !fixedStep && (!wait.Until || wait.Until()); break;
        }
        // The condition just asked may itself have stopped the routine, which leaves no handle to
        // resume.
        if (!due || entry->Stopped) continue;
        entry->Running = true;
        entry->Handle.resume();
        entry->Running = false;
        entry->Frame = _time.FrameCount;
        entry->FixedStep = steps;
        const Wait& next = entry->Handle.promise().Waiting;
        entry->Deadline = (next.What == Wait::Kind::RealSeconds ? _time.RealTime : _time.Time) + next.Seconds;
        if (entry->Handle.done() || entry->Stopped) {
            entry->Handle.destroy();
            entry->Handle = {};
            entry->Stopped = true;
        }
    }
    // Removed only after the pass, so that the indexes above hold.
    std::erase_if(_routines,
                  [](const std::unique_ptr<RoutineEntry>& entry) { return entry->Stopped && !entry->Running; });
}

// A routine that disables its own component is running at that moment, so it is only marked, and
// its frame is destroyed when control returns.
void World::StopRoutinesOf(Component& component) {
    for (auto& entry : _routines) {
        if (entry->Owner != &component || entry->Stopped) continue;
        entry->Stopped = true;
        if (!entry->Running && entry->Handle) {
            entry->Handle.destroy();
            entry->Handle = {};
        }
    }
}

// Components go before objects, so each queued pair still has its owner. Both loops run until
// their queues are empty, as OnDestroy may queue more.
void World::FlushDestroyed() {
    while (!_doomedComponents.empty()) {
        // Copied out and popped before the hook, which may add to the same queue.
        auto [object, component] = _doomedComponents.back();
        _doomedComponents.pop_back();
        std::erase(_pendingStart, component);
        if (component->_created) {
            component->_created = false;
            component->OnDestroy();
        }
        std::erase_if(object->_components, [&](auto& owned) { return owned.get() == component; });
    }
    while (!_doomed.empty()) DestroyImmediate(*_doomed.back());
}

}  // namespace pelmix::shooter
