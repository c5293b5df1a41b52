// What the player does with keys, buttons, the mouse and sticks, read once a frame. A window, a scripted timeline
// or a headless player feeds it; the game reads it through named actions.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

// The platform's key set. The numbers are stored in players' bindings, so they never change.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
    JoystickButton0 = 330,
    JoystickButton19 = 349,
};

// "a", "space", "left shift", "mouse 0", "joystick button 7"; empty for a code without a name.
std::string KeyName(KeyCode key);
KeyCode KeyByName(std::string_view name);

// The axes of the touch look area: its finger's motion in the last frame, in screen pixels, right and down positive.
inline constexpr std::string_view TouchPadHorizontal = "TouchPad Horizontal", TouchPadVertical = "TouchPad Vertical";

class Input {
public:
    explicit Input(World& world) : _world(world) {}

    // This frame's state, against the last frame's.
    bool Held(KeyCode key);
    bool Down(KeyCode key);
    bool Up(KeyCode key);
    bool Held(std::string_view keyName) { return Held(KeyByName(keyName)); }
    bool Down(std::string_view keyName) { return Down(KeyByName(keyName)); }
    bool Up(std::string_view keyName) { return Up(KeyByName(keyName)); }
    // "Horizontal" and "Vertical" (sticks, or set by the feeder), "Mouse X" and "Mouse Y" (this frame's movement,
    // in the platform's units), the touch look area's drag (below), or any other axis the feeder sets.
    float Axis(std::string_view name);
    bool CursorLocked() const { return _cursorLocked; }
    void SetCursorLocked(bool locked) { _cursorLocked = locked; }
    // The names of the joysticks plugged in.
    std::vector<std::string> Joysticks;

    // Feeding, from any source between frames; the next frame sees it.
    void Press(KeyCode key) { _fed.insert(key); }
    void Release(KeyCode key) { _fed.erase(key); }
    // A press and release within one frame still counts as a press in that frame.
    void Tap(KeyCode key);
    void SetAxis(std::string name, float value) { _fedAxes[std::move(name)] = value; }
    void MoveMouse(float dx, float dy);
    // Wheel notches, up positive; "Mouse ScrollWheel" reads them for one frame.
    void Scroll(float notches) { _scroll += notches; }

private:
    void Roll();

    World& _world;
    int64_t _frame = -1;
    std::set<KeyCode> _fed, _taps, _now, _before;
    std::map<std::string, float, std::less<>> _fedAxes, _axes;
    float _mouseX = 0, _mouseY = 0, _scroll = 0;
    bool _cursorLocked = false;
};

// A timeline of input for tests and headless players: each entry happens once its game time has come.
class ScriptedInput : public Component {
public:
    struct Entry {
        double Time = 0;
        enum class Kind { Press, Release, Tap, Axis, Mouse } What = Kind::Press;
        KeyCode Key = KeyCode::None;
        std::string Name;
        float X = 0, Y = 0;
    };
    void At(double time, Entry entry);
    void Press(double time, KeyCode key) { At(time, {0, Entry::Kind::Press, key, {}, 0, 0}); }
    void Release(double time, KeyCode key) { At(time, {0, Entry::Kind::Release, key, {}, 0, 0}); }
    void Tap(double time, KeyCode key) { At(time, {0, Entry::Kind::Tap, key, {}, 0, 0}); }
    void Axis(double time, std::string name, float value) {
        At(time, {0, Entry::Kind::Axis, {}, std::move(name), value, 0});
    }
    void Mouse(double time, float dx, float dy) { At(time, {0, Entry::Kind::Mouse, {}, {}, dx, dy}); }
    bool Finished() const { return _next >= _entries.size(); }

    void OnUpdate() override;

private:
    std::vector<Entry> _entries;
    size_t _next = 0;
};

// The player's stored settings by key, as text; numbers are written as text too.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual bool Has(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
    // Written to lasting storage, where there is one.
    virtual void Save() {}

    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetFloat(std::string_view key, float value);
};

// Preferences held in memory, optionally read from and saved to a JSON file.
class MemoryPreferences : public Preferences {
public:
    MemoryPreferences() = default;
    explicit MemoryPreferences(std::string file);
    bool Has(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
    void Save() override;

private:
    std::string _file;
    std::map<std::string, std::string, std::less<>> _values;
};

// The world's preferences: in memory until a store is set.
Preferences& PreferencesOf(World& world);
void SetPreferences(World& world, std::shared_ptr<Preferences> preferences);

}  // namespace pelmix::shooter
