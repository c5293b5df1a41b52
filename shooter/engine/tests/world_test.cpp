/*
 * Drives a world with a virtual clock that the tests advance by hand, and checks its hooks, ticks,
 * poses, time, routines, services and scenes. Most tests give a few objects small components that
 * log their calls or count them, run whole frames, and compare the result with exact expectations.
 * Where time matters, a first Frame with nothing elapsed gives the world its starting point, and
 * later frames measure from there. The components hold their logs by reference, so a log has to
 * outlive the world that still calls into it.
 */
#include "shooter/engine/world.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"

namespace pelmix::shooter {
namespace {

struct Recorder {
    std::vector<std::string> Calls;
};

// Takes every tick and writes down each call.
class Busy : public Component {
public:
    explicit Busy(Recorder& recorder, std::string name = "busy") : _recorder(recorder), _name(std::move(name)) {}
    void OnCreate() override { Say("create"); }
    void OnStart() override { Say("start"); }
    void OnEnable() override { Say("enable"); }
    void OnDisable() override { Say("disable"); }
    void OnDestroy() override { Say("destroy"); }
    void OnUpdate() override { Say("update"); }
    void OnFixedUpdate() override { Say("fixed"); }
    void OnLateUpdate() override { Say("late"); }

private:
    void Say(std::string_view what) { _recorder.Calls.push_back(_name + "." + std::string(what)); }
    Recorder& _recorder;
    std::string _name;
};

class SlowOnly : public Component {
public:
    void OnSlowUpdate() override { ++Calls; }
    int Calls = 0;
};

// Overrides nothing, so adding it must leave every tick list as it was.
class Idle : public Component {};

class Fixture : public ::testing::Test {
protected:
    // Frames of 1/50 s, so each frame has one physics step.
    void Frames(int count, Duration frame = 20ms) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(frame);
            world.Frame();
        }
    }

    // Before the world, which still calls hooks as it goes.
    Recorder recorder;
    // The world reads its time through a pointer to the loop, so the loop is declared first and is
    // destroyed after it.
    VirtualLoop loop;
    World world{{&loop, 7, Role::Server, ""}};
};

TEST_F(Fixture, HooksComeInTheirOrderAndTicksRunFixedThenFrameThenLate) {
    world.Frame();
    GameObject& object = world.CreateObject("crate");
    object.AddComponent<Busy>(recorder);
    Frames(1);
    // The component has already started by now, so waking it again logs an enable without a second
    // start.
    object.SetActive(false);
    object.SetActive(true);
    // Destroy only marks the object. It still counts until the end of the next frame, whose ticks
    // pass it by, so the log closes with disable and destroy.
    world.Destroy(object);
    EXPECT_EQ(world.ObjectCount(), 1u);
    Frames(1);
    EXPECT_EQ(world.ObjectCount(), 0u);
    std::vector<std::string> expected{"busy.create", "busy.enable",  "busy.start",  "busy.fixed",   "busy.update",
                                      "busy.late",   "busy.disable", "busy.enable", "busy.disable", "busy.destroy"};
    EXPECT_EQ(recorder.Calls, expected);
}

TEST_F(Fixture, AComponentIsListedOnlyForTheTicksItsClassOverrides) {
    GameObject& object = world.CreateObject();
    auto& slow = object.AddComponent<SlowOnly>();
    object.AddComponent<Idle>();
    EXPECT_EQ(world.TickMembers(TickSlow), 1u);
    EXPECT_EQ(world.TickMembers(TickFrame), 0u);
    EXPECT_EQ(world.TickMembers(TickFixed), 0u);
    EXPECT_EQ(world.TickMembers(TickLate), 0u);

    // 2 s of frames of 1/100 s: the slow tick comes every 0.5 s, never more often.
    world.Frame();
    Frames(200, 10ms);
    EXPECT_EQ(slow.Calls, 4);

    // The second switch-on finds the flag already set and returns, so the component is listed once
    // and not twice.
    slow.SetEnabled(false);
    slow.SetEnabled(true);
    slow.SetEnabled(true);
    EXPECT_EQ(world.TickMembers(TickSlow), 1u);
    object.SetActive(false);
    EXPECT_EQ(world.TickMembers(TickSlow), 0u);
}

TEST_F(Fixture, AnInactiveParentKeepsItsChildrenAsleepUntilItWakes) {
    GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Busy>(recorder, "child");
    GameObject& hidden = world.CreateObject("hidden", &child);
    hidden.SetActive(false);
    hidden.AddComponent<Busy>(recorder, "hidden");
    EXPECT_TRUE(recorder.Calls.empty());
    EXPECT_EQ(world.Find("child"), nullptr);
    // Waking goes down the tree from the parent and stops at the object whose own flag is off, so
    // nothing of "hidden" is logged.
    parent.SetActive(true);
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"child.create", "child.enable"}));
    EXPECT_EQ(world.Find("child"), &child);
    // A search below an object skips inactive children, so this one is reached only when they are
    // asked for.
    EXPECT_EQ(parent.Find("hidden"), nullptr);
    EXPECT_EQ(parent.Find("hidden", true), &hidden);
}

TEST_F(Fixture, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    GameObject& base = world.CreateObject("base");
    base.SetPosition({10, 0, 0});
    base.SetEulerAngles({0, 90, 0});
    base.SetLocalScale({2, 2, 2});
    GameObject& box = world.CreateObject("box");
    box.SetPosition({10, 0, 5});

    box.SetParent(&base);
    Vec3 position = box.Position();
    EXPECT_NEAR(position.x, 10, 1e-4);
    EXPECT_NEAR(position.z, 5, 1e-4);
    // Five metres ahead in the world is 2.5 of the parent's doubled metres to its left, as it faces +x.
    EXPECT_NEAR(box.LocalPosition().x, -2.5, 1e-4);
    // The local scale became 0.5 under a parent scaled by 2, which leaves the world scale at 1.
    EXPECT_NEAR(box.LossyScale().x, 1, 1e-4);

    // The local position stays as it is and, with no parent, is now read as the world position.
    box.SetParent(nullptr, false);
    EXPECT_NEAR(box.Position().x, -2.5, 1e-4);
    EXPECT_EQ(&box.Root(), &box);
}

TEST_F(Fixture, TimeScalesGameTimeButNotRealTime) {
    world.Frame();
    world.SetTimeScale(0.5f);
    // A hundred frames of 0.02 s make 2 s of real time and, at half speed, 1 s of game time. The
    // frame count also includes the first frame, in which no time passed.
    Frames(100);
    EXPECT_NEAR(world.Time().RealTime, 2.0, 1e-9);
    EXPECT_NEAR(world.Time().Time, 1.0, 1e-6);
    EXPECT_EQ(world.Time().FrameCount, 101);
    EXPECT_NEAR(world.Time().FixedTime, 1.0, 1e-6);
    // A long stall counts as a third of a second of game time at most.
    world.SetTimeScale(1);
    loop.Advance(5s);
    world.Frame();
    EXPECT_NEAR(world.Time().Time, 1 + 1.0 / 3, 1e-6);
}

class Waiter : public Component {
public:
    explicit Waiter(std::vector<std::string>& log) : _log(log) {}
    // Each entry after the first follows one kind of wait, so the length of the log tells how many
    // waits have ended.
    Routine Run() {
        _log.push_back("begun");
        co_await NextFrame();
        _log.push_back("frame");
        co_await NextFixedStep();
        _log.push_back("step");
        co_await WaitSeconds(1);
        _log.push_back("second");
        co_await WaitRealSeconds(1);
        _log.push_back("real second");
        co_await WaitUntil([this] { return Go; });
        _log.push_back("until");
    }
    bool Go = false;

private:
    std::vector<std::string>& _log;
};

TEST_F(Fixture, RoutinesWaitForFramesStepsSecondsAndConditions) {
    std::vector<std::string> log;
    world.Frame();
    auto& waiter = world.CreateObject().AddComponent<Waiter>(log);
    // The body runs up to its first wait before StartRoutine returns.
    waiter.StartRoutine(waiter.Run());
    EXPECT_EQ(log, std::vector<std::string>{"begun"});
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log.size(), 3u);
    // The one-second wait began in the fixed step at 0.04 s, so it ends at 1.04 s. At half speed a
    // frame adds 0.01 s: 99 frames reach 1.03 s, and the hundredth ends the wait.
    world.SetTimeScale(0.5f);
    Frames(99);
    EXPECT_EQ(log.size(), 3u);
    Frames(1);
    EXPECT_EQ(log.size(), 4u);
    // Real time ignores the scale, so 50 frames of 0.02 s are enough for this second.
    Frames(50);
    EXPECT_EQ(log.size(), 5u);
    Frames(3);
    EXPECT_EQ(log.size(), 5u);
    waiter.Go = true;
    Frames(1);
    EXPECT_EQ(log.back(), "until");
}

TEST_F(Fixture, ARoutineStopsWithItsComponent) {
    std::vector<std::string> log;
    world.Frame();
    GameObject& object = world.CreateObject();
    auto& waiter = object.AddComponent<Waiter>(log);
    waiter.StartRoutine(waiter.Run());
    // Going to sleep destroys the routine instead of pausing it, so waking the object does not
    // bring it back.
    object.SetActive(false);
    object.SetActive(true);
    Frames(5);
    EXPECT_EQ(log, std::vector<std::string>{"begun"});

    waiter.StartRoutine(waiter.Run());
    // The second routine has logged its own beginning, which makes two entries; it gets no
    // further, as its owner is marked at once.
    world.Destroy(object);
    Frames(5);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Fixture, ServicesAreTheWorldsOwn) {
    VirtualLoop otherLoop;
    World other{{&otherLoop, 7, Role::Client, ""}};
    struct Counter {
        int Value = 0;
    };
    world.Service<Counter>().Value = 3;
    EXPECT_EQ(world.Service<Counter>().Value, 3);
    EXPECT_EQ(other.Service<Counter>().Value, 0);
}

TEST_F(Fixture, ASingleSceneReplacesTheOthersAndAnAdditiveOneJoinsThem) {
    world.BeginScene("first", false);
    world.CreateObject("a");
    world.BeginScene("second", true);
    world.CreateObject("b");
    EXPECT_NE(world.Find("a"), nullptr);
    EXPECT_NE(world.Find("b"), nullptr);
    // Both earlier scenes go within this call, the additive one too, with no frame needed in
    // between.
    world.BeginScene("third", false);
    EXPECT_EQ(world.Find("a"), nullptr);
    EXPECT_EQ(world.Find("b"), nullptr);
    EXPECT_EQ(world.SceneName(world.CurrentScene()), "third");
}

// Two services, the later made on the earlier and leaving through it (as the bots' host detaches from the runtime):
// whatever their names' order, the later goes first.
struct Registry {
    explicit Registry(World&) {}
    ~Registry() { Gone->push_back("registry"); }
    std::vector<std::string>* Gone = nullptr;
};
struct Client {
    // The pointer is copied here, so the registry must have been given its log before the client
    // is made.
    explicit Client(World& world) : Gone(world.Service<Registry>().Gone) {}
    ~Client() { Gone->push_back("client"); }
    std::vector<std::string>* Gone;
};

TEST(WorldServices, GoInTheReverseOfTheOrderTheyWereMade) {
    // Stands outside the block because the services write to it while the world is being
    // destroyed.
    std::vector<std::string> gone;
    {
        VirtualLoop loop;
        World world{{&loop, 7, Role::Server, ""}};
        world.Service<Registry>().Gone = &gone;
        world.Service<Client>();
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"client", "registry"}));
}

}  // namespace
}  // namespace pelmix::shooter
