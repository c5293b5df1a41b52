// The shooter's input by action name: bindings of each action to keys and axis values per device, the player's own
// bindings in the preferences, and the gameplay queries that read as released while the match does not hold the
// cursor or the player types in a chat.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/engine/input.h"

namespace pelmix::shooter {

enum class GameInputType { Down = 0, Up = 1, Hold = 2 };
enum class ZORVInputFocus { Player = 0, Interface = 1, Other = 2 };
// The device a mapping is for; the two gamepad families go by letters.
enum class InputType : uint16_t { Keyboard = 0, GamepadA = 1, GamepadB = 2, Other = 3 };

class zv_InputData;

struct ButtonData {
    std::string KeyName;
    std::string Description;
    KeyCode PrimaryKey = KeyCode::None;
    KeyCode AlternativeKey = KeyCode::None;
    std::string PrimaryAxis;
    std::string AlternativeAxis;
    bool PrimaryIsAxis = false;
    bool AlternativeIsAxis = false;
    float AxisValue = 1;

    bool isButton(Input& input) const;
    bool isButtonDown(Input& input, int64_t frame);
    bool isButtonUp(Input& input);
    bool isAxisTrue(Input& input, const std::string& axis) const;
    std::string GetInputName() const;

    JsonValue ToJson() const;
    static ButtonData FromJson(const JsonValue& value);

private:
    bool wasPressed = false;
    int64_t lastDownFrame = -1;
};

struct Mapped {
    std::vector<ButtonData> ButtonMap;
    JsonValue ToJson() const;
    static Mapped FromJson(const JsonValue& value);
};

struct ButtonMapped {
    InputType inputType = InputType::Keyboard;
    Mapped mapped;
};

// The bindings, from the resource "InputManager".
class zv_InputData {
public:
    static constexpr const char* KEYS = "zorv.input.bindings";

    explicit zv_InputData(World& world);

    std::optional<ButtonMapped> Mapped;
    std::string inputVersion = "1.0.0";
    bool useGamePadNavigation = false;
    bool runWithButton = true;
    std::vector<ButtonMapped> mappedOptions;
    std::optional<ButtonMapped> mappedInstance;

    InputType inputType() const { return Mapped ? Mapped->inputType : InputType::Keyboard; }
    void Initialize();
    void LoadMapped();
    std::string MappedBindingKey() const;
    void ChangeMapped(int index);
    bool IsCached(const std::string& keyName);
    bool GetButton(const std::string& keyName);
    bool GetButtonDown(const std::string& keyName);
    bool GetButtonUp(const std::string& keyName);
    std::string GetButtonName(const std::string& keyName);
    void SaveMappedInstance();
    void RevertMappedInstance() { LoadMapped(); }
    const ButtonMapped* DefaultMapped() const { return Mapped ? &*Mapped : nullptr; }

private:
    ButtonData* Cached(const std::string& keyName);

    World& _world;
    std::map<std::string, size_t> _cachedKeys;
    // Names reported missing, each once.
    std::set<std::string> _reported;
};

// Raw input by the mapping's action names and the movement axes.
class zv_Input {
public:
    explicit zv_Input(World& world) : _world(world) {}
    bool isButton(const std::string& keyName);
    bool isButtonDown(const std::string& keyName);
    bool isButtonUp(const std::string& keyName);
    std::string GetButtonName(const std::string& keyName);
    float HorizontalAxis();
    float VerticalAxis();
    bool isGamePad();
    bool isStartPad();
    zv_InputData& InputData();
    InputType inputType() { return InputData().inputType(); }
    void Initialize() { InputData().Initialize(); }
    InputType GetInputType();

private:
    World& _world;
};

// Whether the match holds the cursor for play and whether the player types in a chat: while either says no,
// gameplay input reads as released. The room menu and the chat set these.
struct InputGate {
    bool isCursorLocked = true;
    bool isChating = false;
    bool Blocked() const { return !isCursorLocked || isChating; }
};

class zv_GameInput {
public:
    explicit zv_GameInput(World& world) : _world(world) {}

    ZORVInputFocus InputFocus = ZORVInputFocus::Player;

    bool Fire(GameInputType type) { return Button("Fire", type); }
    bool Aim(GameInputType type) { return Button("Aim", type); }
    bool ChangeView(GameInputType type) { return Button("SwitchView", type); }
    bool Run(GameInputType type);
    bool Crouch(GameInputType type) { return Button("Crouch", type); }
    bool Stealth(GameInputType type) { return Button("Stealth", type); }
    bool Jump(GameInputType type) { return Button("Jump", type); }
    bool Interact(GameInputType type) { return Button("Interact", type); }
    bool Reload(GameInputType type) { return Button("Reload", type); }
    bool WeaponSlot(int slot, GameInputType type) { return Button("Weapon" + std::to_string(slot), type); }
    bool QuickMelee(GameInputType type) { return Button("FastKnife", type); }
    bool QuickNade(GameInputType type) { return Button("QuickNade", type); }
    bool Scoreboard(GameInputType type) { return Button("Scoreboard", type); }
    bool SwitchFireMode(GameInputType type) { return Button("FireType", type); }
    bool GeneralChat(GameInputType type) { return Button("GeneralChat", type); }
    bool TeamChat(GameInputType type) { return Button("TeamChat", type); }
    bool ThrowKit(GameInputType type) { return Button("ThrowItem", type); }
    bool Talk(GameInputType type) { return Button("VoiceTalk", type); }
    bool Pause(GameInputType type);
    bool GetButton(KeyCode key, GameInputType type, bool override = false);
    bool GetButton(std::string_view keyName, GameInputType type, bool override = false) {
        return GetButton(KeyByName(keyName), type, override);
    }
    float Horizontal();
    float Vertical();
    float MouseX();
    float MouseY();

private:
    bool Button(const std::string& action, GameInputType type);
    bool Blocked();
    World& _world;
};

}  // namespace pelmix::shooter
