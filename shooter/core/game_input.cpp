/*
 * Turns an action name into key and axis readings in steps: zv_GameInput checks the gate, zv_Input
 * passes the name on, and zv_InputData finds the binding, whose ButtonData asks the engine's
 * Input. The bindings in use are mappedInstance, a copy of the chosen mapping whose list gives way
 * to the one the player saved. It is built by Initialize or at the first lookup, and the name
 * cache holds places in its list, so both are renewed together. A binding on an axis remembers its
 * press between frames, so asking for a press can change the binding.
 */
#include "shooter/core/game_input.h"

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

namespace {

// A binding may name its key or give its number. ToJson writes numbers, so saved bindings take the
// second way.
KeyCode ReadKey(const JsonValue& value) {
    if (value.IsString()) return KeyByName(value.AsString());
    return static_cast<KeyCode>(value.AsInt(0));
}

}  // namespace

// The comparison is exact: with AxisValue 1 a stick at 0.9 does not count, and -1 binds the other
// end of the same axis. An empty name is an unset slot and never reads as pressed.
bool ButtonData::isAxisTrue(Input& input, const std::string& axis) const {
    if (axis.empty()) return false;
    return input.Axis(axis) == AxisValue;
}

// Each slot reads either its key or its axis, as its flag says. The alternative is asked only
// while the primary is not held.
bool ButtonData::isButton(Input& input) const {
    bool primary = PrimaryIsAxis ? isAxisTrue(input, PrimaryAxis) : input.Held(PrimaryKey);
    if (primary) return true;
    return AlternativeIsAxis ? isAxisTrue(input, AlternativeAxis) : input.Held(AlternativeKey);
}

// Input reports a key's press itself but gives only a value for an axis, so the press of a primary
// axis is worked out from wasPressed.
bool ButtonData::isButtonDown(Input& input, int64_t frame) {
    // A key is down in the frame that it went down, whoever asked in the frames between two presses.
    if (!PrimaryIsAxis && input.Down(PrimaryKey)) return true;
    bool primary = PrimaryIsAxis && isAxisTrue(input, PrimaryAxis);
    if (primary) {
        // An axis held at its value reads as pressed every frame: only its first frame is a press.
        if (!wasPressed || lastDownFrame == frame) {
            wasPressed = true;
            lastDownFrame = frame;
            return true;
        }
    } else {
        wasPressed = false;
    }
    lastDownFrame = frame;
    return AlternativeIsAxis ? isAxisTrue(input, AlternativeAxis) : input.Down(AlternativeKey);
}

bool ButtonData::isButtonUp(Input& input) {
    if ((PrimaryIsAxis && isAxisTrue(input, PrimaryAxis)) || (!PrimaryIsAxis && input.Up(PrimaryKey))) {
        wasPressed = false;
        return true;
    }
    return AlternativeIsAxis ? isAxisTrue(input, AlternativeAxis) : input.Up(AlternativeKey);
}

std::string ButtonData::GetInputName() const {
    // Qualified because the member KeyName hides the free function of the same name.
    return PrimaryIsAxis ? PrimaryAxis : shooter::KeyName(PrimaryKey);
}

// The field names must match those in FromJson. The press state is left out, so a binding read
// back starts as not pressed.
JsonValue ButtonData::ToJson() const {
    JsonValue value = JsonValue::Object();
    value.Set("KeyName", KeyName);
    value.Set("Description", Description);
    value.Set("PrimaryKey", static_cast<int>(PrimaryKey));
    value.Set("AlternativeKey", static_cast<int>(AlternativeKey));
    value.Set("PrimaryAxis", PrimaryAxis);
    value.Set("AlternativeAxis", AlternativeAxis);
    value.Set("PrimaryIsAxis", PrimaryIsAxis);
    value.Set("AlternativeIsAxis", AlternativeIsAxis);
    value.Set("AxisValue", static_cast<double>(AxisValue));
    return value;
}

ButtonData ButtonData::FromJson(const JsonValue& value) {
    ButtonData data;
    data.KeyName = value["KeyName"].AsString();
    data.Description = value["Description"].AsString();
    data.PrimaryKey = ReadKey(value["PrimaryKey"]);
    data.AlternativeKey = ReadKey(value["AlternativeKey"]);
    data.PrimaryAxis = value["PrimaryAxis"].AsString();
    data.AlternativeAxis = value["AlternativeAxis"].AsString();
    data.PrimaryIsAxis = value["PrimaryIsAxis"].AsBool();
    data.AlternativeIsAxis = value["AlternativeIsAxis"].AsBool();
    data.AxisValue = static_cast<float>(value["AxisValue"].AsDouble(1));
    return data;
}

JsonValue Mapped::ToJson() const {
    JsonValue list = JsonValue::List();
    for (const ButtonData& button : ButtonMap) list.Add(button.ToJson());
    JsonValue value = JsonValue::Object();
    value.Set("ButtonMap", std::move(list));
    return value;
}

Mapped Mapped::FromJson(const JsonValue& value) {
    Mapped mapped;
    for (const JsonValue& button : value["ButtonMap"].AsList())
        mapped.ButtonMap.push_back(ButtonData::FromJson(button));
    return mapped;
}

zv_InputData::zv_InputData(World& world) : _world(world) {
    const JsonValue* asset = world.Service<Resources>().Json("InputManager");
    if (!asset) return;
    inputVersion = (*asset)["inputVersion"].AsString("1.0.0");
    useGamePadNavigation = (*asset)["useGamePadNavigation"].AsBool();
    runWithButton = (*asset)["runWithButton"].AsBool(true);
    for (const JsonValue& option : (*asset)["mappedOptions"].AsList()) {
        mappedOptions.push_back(
            {static_cast<InputType>(option["inputType"].AsInt(0)), shooter::Mapped::FromJson(option)});
    }
    // A negative index becomes a huge size_t and fails the same test as one past the end. With two
    // options, 1 picks the second, while 2 and -1 leave Mapped empty.
    size_t chosen = static_cast<size_t>((*asset)["mapped"].AsInt(0));
    if (chosen < mappedOptions.size()) Mapped = mappedOptions[chosen];
}

void zv_InputData::Initialize() {
    _cachedKeys.clear();
    mappedInstance.reset();
    LoadMapped();
}

// Starts again from the default mapping, which drops unsaved changes; RevertMappedInstance relies
// on that. A saved list then replaces the default one whole, without merging action by action.
void zv_InputData::LoadMapped() {
    _cachedKeys.clear();
    mappedInstance = Mapped ? *Mapped : ButtonMapped{};
    Preferences& preferences = PreferencesOf(_world);
    std::string key = MappedBindingKey();
    if (!preferences.Has(key)) return;
    try {
        // The member is assigned only after parsing and reading have succeeded, so text that
        // throws leaves the default bindings in place.
        mappedInstance->mapped = shooter::Mapped::FromJson(JsonValue::Parse(preferences.GetString(key)));
    } catch (const std::exception& error) {
        Log::Warning("[Input] The stored bindings could not be read: {}", error.what());
    }
}

// Keyboard with version 1.0.0 gives "zorv.input.bindings.0.1.0.0". Each input type so keeps its
// own bindings, and a new inputVersion no longer finds those saved under the old one.
std::string zv_InputData::MappedBindingKey() const {
    if (!Mapped) return KEYS;
    return fmt::format("{}.{}.{}", KEYS, static_cast<int>(Mapped->inputType), inputVersion);
}

// An index outside the options changes nothing. A valid one rebuilds the instance, so save any
// changes to the current bindings first.
void zv_InputData::ChangeMapped(int index) {
    if (index < 0 || index >= static_cast<int>(mappedOptions.size())) return;
    Mapped = mappedOptions[index];
    Initialize();
}

// The pointer leads into mappedInstance's list and holds only until the bindings are reloaded, so
// callers use it at once. Where two bindings share a name, the first wins.
ButtonData* zv_InputData::Cached(const std::string& keyName) {
    if (!mappedInstance) Initialize();
    auto found = _cachedKeys.find(keyName);
    if (found != _cachedKeys.end()) return &mappedInstance->mapped.ButtonMap[found->second];
    auto& buttons = mappedInstance->mapped.ButtonMap;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].KeyName != keyName) continue;
        // Code that reorders or shortens the list must clear these places, as LoadMapped does.
        _cachedKeys[keyName] = i;
        return &buttons[i];
    }
    // Queried every frame, a missing action would fill the log: it is reported once.
    if (_reported.insert(keyName).second) {
        Log::Warning("Key {} has not been mapped in the InputManager.", keyName);
    }
    return nullptr;
}

bool zv_InputData::IsCached(const std::string& keyName) {
    return Cached(keyName) != nullptr;
}

bool zv_InputData::GetButton(const std::string& keyName) {
    ButtonData* button = Cached(keyName);
    return button && button->isButton(_world.Service<Input>());
}

bool zv_InputData::GetButtonDown(const std::string& keyName) {
    ButtonData* button = Cached(keyName);
    // The frame number lets several callers see the press in the frame in which an axis reaches
    // its value.
    return button && button->isButtonDown(_world.Service<Input>(), _world.Time().FrameCount);
}

bool zv_InputData::GetButtonUp(const std::string& keyName) {
    ButtonData* button = Cached(keyName);
    return button && button->isButtonUp(_world.Service<Input>());
}

std::string zv_InputData::GetButtonName(const std::string& keyName) {
    ButtonData* button = Cached(keyName);
    return button ? button->GetInputName() : "None";
}

void zv_InputData::SaveMappedInstance() {
    if (!mappedInstance) return;
    Preferences& preferences = PreferencesOf(_world);
    preferences.SetString(MappedBindingKey(), mappedInstance->mapped.ToJson().ToString());
    preferences.Save();
}

zv_InputData& zv_Input::InputData() {
    return _world.Service<zv_InputData>();
}
bool zv_Input::isButton(const std::string& keyName) {
    return InputData().GetButton(keyName);
}
bool zv_Input::isButtonDown(const std::string& keyName) {
    return InputData().GetButtonDown(keyName);
}
bool zv_Input::isButtonUp(const std::string& keyName) {
    return InputData().GetButtonUp(keyName);
}
std::string zv_Input::GetButtonName(const std::string& keyName) {
    return InputData().GetButtonName(keyName);
}

// Goes by the chosen mapping, not by what is plugged in.
bool zv_Input::isGamePad() {
    InputType type = inputType();
    return type == InputType::GamepadA || type == InputType::GamepadB;
}

bool zv_Input::isStartPad() {
    return _world.Service<Input>().Down("joystick button 7");
}

namespace {

float Pair(bool positive, bool negative) {
    if (positive && negative) return 0.5f;
    if (positive) return 1;
    if (negative) return -1;
    return 0;
}

}  // namespace

// With a gamepad mapping the stick's value is returned unchanged and "Right" and "Left" are not
// looked up, so such a mapping can do without them.
float zv_Input::HorizontalAxis() {
    const float axis = _world.Service<Input>().Axis("Horizontal");
    if (isGamePad()) return axis;
    // The keys, else the axis that a phone's stick writes.
    const float keys = Pair(isButton("Right"), isButton("Left"));
    return keys != 0 ? keys : axis;
}

float zv_Input::VerticalAxis() {
    const float axis = _world.Service<Input>().Axis("Vertical");
    if (isGamePad()) return axis;
    const float keys = Pair(isButton("Forward"), isButton("Backward"));
    return keys != 0 ? keys : axis;
}

InputType zv_Input::GetInputType() {
    for (const std::string& joystick : _world.Service<Input>().Joysticks) Log::Info("Joystick: {}", joystick);
    return InputType::Keyboard;
}

bool zv_GameInput::Blocked() {
    return _world.Service<InputGate>().Blocked();
}

// The gate comes first: while it blocks, the binding is not asked, so its press state stays as it
// was and a missing action is not reported.
bool zv_GameInput::Button(const std::string& action, GameInputType type) {
    if (Blocked()) return false;
    auto& input = _world.Service<zv_Input>();
    switch (type) {
        case GameInputType::Down: return input.isButtonDown(action);
        case GameInputType::Up: return input.isButtonUp(action);
        case GameInputType::Hold: return input.isButton(action);
    }
    return false;
}

bool zv_GameInput::Run(GameInputType type) {
    auto& input = _world.Service<zv_Input>();
    if (!input.InputData().runWithButton) return _world.Service<Input>().Axis("Vertical") >= 1;
    return Button("Run", type);
}

// Escape is read with override set, because the open menu or chat that blocks play would otherwise
// block this key too.
bool zv_GameInput::Pause(GameInputType type) {
    auto& input = _world.Service<zv_Input>();
    if (input.isGamePad()) return input.isStartPad();
    return GetButton(KeyCode::Escape, type, true);
}

// Reads the key itself, past the mapping, so rebinding an action has no effect here.
bool zv_GameInput::GetButton(KeyCode key, GameInputType type, bool override) {
    if (!override && Blocked()) return false;
    Input& input = _world.Service<Input>();
    switch (type) {
        case GameInputType::Down: return input.Down(key);
        case GameInputType::Up: return input.Up(key);
        case GameInputType::Hold: return input.Held(key);
    }
    return false;
}

float zv_GameInput::Horizontal() {
    return Blocked() ? 0 : _world.Service<zv_Input>().HorizontalAxis();
}
float zv_GameInput::Vertical() {
    return Blocked() ? 0 : _world.Service<zv_Input>().VerticalAxis();
}
float zv_GameInput::MouseX() {
    return Blocked() ? 0 : _world.Service<Input>().Axis("Mouse X");
}
float zv_GameInput::MouseY() {
    return Blocked() ? 0 : _world.Service<Input>().Axis("Mouse Y");
}

}  // namespace pelmix::shooter
