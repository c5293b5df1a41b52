/*
 * Turns fed keys, mouse motion and axes into one steady snapshot per frame, and keeps the player's
 * settings as text. Feeders write to pending state; the first query in a new frame rolls it into
 * the snapshot that the frame's later queries share, so readers agree whatever order they run in.
 * ScriptedInput is one such feeder, playing a time-sorted list into the world's Input. Preferences
 * converts numbers on top of the virtual text calls, and MemoryPreferences keeps the text in a map
 * that reaches its file only on Save.
 */
#include "shooter/engine/input.h"

#include <algorithm>
#include <charconv>

#include "platform/files/files.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"

namespace pelmix::shooter {

namespace {

// Built once, on first use. The map holds views, so whatever they point at must live as long as
// the map does: literals for the fixed names, the static `generated` for the rest.
const std::map<KeyCode, std::string_view>& Names() {
    static const auto names = [] {
        std::map<KeyCode, std::string_view> table{
            {KeyCode::Backspace, "backspace"},
            {KeyCode::Tab, "tab"},
            {KeyCode::Return, "return"},
            {KeyCode::Escape, "escape"},
            {KeyCode::Space, "space"},
            {KeyCode::Delete, "delete"},
            {KeyCode::UpArrow, "up"},
            {KeyCode::DownArrow, "down"},
            {KeyCode::RightArrow, "right"},
            {KeyCode::LeftArrow, "left"},
            {KeyCode::RightShift, "right shift"},
            {KeyCode::LeftShift, "left shift"},
            {KeyCode::RightControl, "right ctrl"},
            {KeyCode::LeftControl, "left ctrl"},
            {KeyCode::RightAlt, "right alt"},
            {KeyCode::LeftAlt, "left alt"},
        };
        // Static because the table keeps views into these strings; a plain local would die with
        // the lambda and leave them dangling.
        static const std::vector<std::string> generated = [] {
            std::vector<std::string> texts;
            for (char c = 'a'; c <= 'z'; ++c) texts.emplace_back(1, c);
            for (char c = '0'; c <= '9'; ++c) texts.emplace_back(1, c);
            for (int i = 1; i <= 12; ++i) texts.push_back("f" + std::to_string(i));
            for (int i = 0; i <= 6; ++i) texts.push_back("mouse " + std::to_string(i));
            for (int i = 0; i <= 19; ++i) texts.push_back("joystick button " + std::to_string(i));
            return texts;
        }();
        // Texts are taken in the order they were generated: letters, digits, f keys, mouse
        // buttons, joystick buttons. These loops must keep that order and the same counts, or
        // names shift onto other keys. Codes within a group have no gaps, so KeyCode::A + 2 is C
        // and gets the third text, "c".
        size_t next = 0;
        for (int c = 0; c < 26; ++c) table[static_cast<KeyCode>(static_cast<int>(KeyCode::A) + c)] = generated[next++];
        for (int c = 0; c < 10; ++c)
            table[static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + c)] = generated[next++];
        for (int c = 0; c < 12; ++c) table[static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + c)] = generated[next++];
        for (int c = 0; c <= 6; ++c)
            table[static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + c)] = generated[next++];
        for (int c = 0; c <= 19; ++c) {
            table[static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + c)] = generated[next++];
        }
        return table;
    }();
    return names;
}

}  // namespace

std::string KeyName(KeyCode key) {
    auto found = Names().find(key);
    return found == Names().end() ? std::string() : std::string(found->second);
}

// Searches the whole table, which is ordered by code and not by text. The match is exact, so
// "Space" finds nothing and gives None.
KeyCode KeyByName(std::string_view name) {
    for (auto& [key, text] : Names()) {
        if (text == name) return key;
    }
    return KeyCode::None;
}

// Runs at the start of each query but does its work once per frame number. Whatever is fed after a
// frame's first query waits for the next frame, so a key can't change halfway through a frame.
void Input::Roll() {
    int64_t frame = _world.Time().FrameCount;
    if (frame == _frame) return;
    _frame = frame;
    _before = std::move(_now);
    _now = _fed;
    // Taps join this snapshot but not `_fed`, so a tapped key that isn't also held reads Down in
    // this frame and is gone from the next snapshot.
    _now.insert(_taps.begin(), _taps.end());
    _taps.clear();
    _axes = _fedAxes;
    // Written after the fed axes are copied, so the mouse's own totals win over a fed axis of the
    // same name.
    _axes["Mouse X"] = _mouseX;
    _axes["Mouse Y"] = _mouseY;
    _axes["Mouse ScrollWheel"] = _scroll;
    // Motion adds up between snapshots and is handed over once. Fed axes, by contrast, keep their
    // value until they are set again.
    _mouseX = _mouseY = _scroll = 0;
}

bool Input::Held(KeyCode key) {
    Roll();
    return _now.contains(key);
}

bool Input::Down(KeyCode key) {
    Roll();
    return _now.contains(key) && !_before.contains(key);
}

bool Input::Up(KeyCode key) {
    Roll();
    return !_now.contains(key) && _before.contains(key);
}

float Input::Axis(std::string_view name) {
    Roll();
    auto found = _axes.find(name);
    return found == _axes.end() ? 0 : found->second;
}

void Input::Tap(KeyCode key) {
    _taps.insert(key);
}

void Input::MoveMouse(float dx, float dy) {
    _mouseX += dx;
    _mouseY += dy;
}

// Searches only the part not yet played, which keeps that part sorted and leaves `_next` valid. An
// entry goes after others of the same time, so a press and release at one time play in the order
// they were added. One whose time has passed lands at `_next` or after other overdue entries, and
// plays at the next update.
void ScriptedInput::At(double time, Entry entry) {
    entry.Time = time;
    auto place = std::ranges::upper_bound(_entries.begin() + static_cast<ptrdiff_t>(_next), _entries.end(), time, {},
                                          &Entry::Time);
    _entries.insert(place, std::move(entry));
}

void ScriptedInput::OnUpdate() {
    World& world = GetWorld();
    Input& input = world.Service<Input>();
    // Plays everything due, so a long frame catches up on several entries at once.
    while (_next < _entries.size() && _entries[_next].Time <= world.Time().Time) {
        const Entry& entry = _entries[_next++];
        switch (entry.What) {
            case Entry::Kind::Press: input.Press(entry.Key); break;
            case Entry::Kind::Release: input.Release(entry.Key); break;
            case Entry::Kind::Tap: input.Tap(entry.Key); break;
            case Entry::Kind::Axis: input.SetAxis(entry.Name, entry.X); break;
            case Entry::Kind::Mouse: input.MoveMouse(entry.X, entry.Y); break;
        }
    }
}

// from_chars leaves the value alone when no number can be read or it doesn't fit, so the fallback
// survives a missing key, empty text and bad text alike. Text after the digits is ignored: "12px"
// gives 12.
int Preferences::GetInt(std::string_view key, int fallback) const {
    std::string text = GetString(key);
    int value = fallback;
    if (!text.empty()) std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Preferences::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    std::string text = GetString(key);
    float value = fallback;
    if (!text.empty()) std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Preferences::SetFloat(std::string_view key, float value) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, whatever the locale. It adds no
    // terminating zero, hence the view with an explicit length.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    SetString(key, std::string_view(buffer, end - buffer));
}

MemoryPreferences::MemoryPreferences(std::string file) : _file(std::move(file)) {
    // A file that can't be read just leaves the settings empty.
    auto text = ReadFile(_file);
    if (!text) return;
    try {
        for (auto& [key, value] : JsonValue::Parse(*text).AsObject()) _values[key] = value.AsString();
    } catch (const std::exception& error) {
        Log::Warning("[Preferences] {} could not be read: {}", _file, error.what());
        SetAside(_file);
    }
}

bool MemoryPreferences::Has(std::string_view key) const {
    return _values.contains(key);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    auto found = _values.find(key);
    return found == _values.end() ? std::string(fallback) : found->second;
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    _values[std::string(key)] = value;
}

void MemoryPreferences::Remove(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
}

// Settings made without a file name have nowhere to go and stay in memory.
void MemoryPreferences::Save() {
    if (_file.empty()) return;
    JsonValue document = JsonValue::Object();
    for (auto& [key, value] : _values) document.Set(key, value);
    WriteFileAtomically(_file, document.ToString());
}

namespace {

// Wraps the pointer so that the world's service can stay in place while the store behind it is
// swapped. It starts with a memory store, so PreferencesOf has something to return from the start.
struct PreferenceSlot {
    std::shared_ptr<Preferences> Store = std::make_shared<MemoryPreferences>();
};

}  // namespace

Preferences& PreferencesOf(World& world) {
    return *world.Service<PreferenceSlot>().Store;
}

// The store must not be null, because PreferencesOf dereferences it unchecked. A reference taken
// earlier still means the old store, which dies here unless someone else shares it.
void SetPreferences(World& world, std::shared_ptr<Preferences> preferences) {
    world.Service<PreferenceSlot>().Store = std::move(preferences);
}

}  // namespace pelmix::shooter
