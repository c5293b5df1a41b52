// The HUD layout's editor without Qt: a mark over each editable control of the touch canvas, selected by a press and
// moved by a drag or by the properties window's move buttons, whose sliders set the selected control's size and
// opacity within its limits. Save keeps the setup in its file and closes, Cancel puts every control back as it stood
// when the editor opened, Reset all gives the defaults and saves at once. The view draws the marks and the window from
// this state and feeds the presses to it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/core/game_input.h"
#include "shooter/hud/layout_storage.h"
#include "shooter/hud/touch_canvas.h"

namespace pelmix::shooter {

struct zv_LayoutCustomizerSettings {
    // Pixels added to a mark's width and height around its control.
    float markSizeMargin = 10;
    // The selected mark's tint, red, green, blue and alpha.
    float markSelectedColor[4] = {0, 1, 0, 1};
};

// What each of the editor's parts knows of the control it stands for: the control's key, its canvas, and the
// control itself, found on the canvas once.
class zv_LayoutBase {
public:
    zv_LayoutBase() = default;
    zv_LayoutBase(zv_TouchCanvas& canvas, std::string key) : TargetModifier(std::move(key)), _canvas(&canvas) {}

    // The control's layout key, which names it on the canvas too.
    std::string TargetModifier;

    zv_TouchCanvas* ParentCanvas() const { return _canvas; }
    // The control, none without a canvas or once the canvas has no such key.
    const TouchControl* LayoutEntity() const;
    // Its placement as a layout records it.
    std::optional<LayoutRectData> RectData() const;

private:
    zv_TouchCanvas* _canvas = nullptr;
    mutable std::optional<size_t> _found;
};

// The handle drawn over one control while editing, named after it with " [Mark]".
struct zv_LayoutMark : zv_LayoutBase {
    using zv_LayoutBase::zv_LayoutBase;
    std::string Name;
    // The control canvas's scale over the editor canvas's.
    float scaleDifference = 1;
    // The scene's own placement, before any saved layout; and the placement when the editor opened.
    LayoutRectData originalRectData;
    std::optional<LayoutRectData> sessionRectData;
    // Where it is drawn: its centre and side, in the editor's units.
    TouchPoint Centre;
    float Size = 0;
    bool shown = false;
    bool selected = false;
    // Its tint: white, or fading over `FadeSeconds` to the selected colour, from where the last fade left it.
    float tint[4] = {1, 1, 1, 1};
    float tintFrom[4] = {1, 1, 1, 1};
    static constexpr float FadeSeconds = 0.1f;
};

// A mark's outline: four bars of `width` at `offset` inside the mark's edges, each on whole pixels. With `adjustWidth`
// the width is scaled once, as it starts, by the editor canvas's scale over the frame's own canvas's.
struct zv_MarkUIFrame {
    float width = 3;
    float offset = 0;
    bool adjustWidth = true;

    struct Bar {
        float x, y, width, height;
    };
    void Start(float editorScale, float ownScale);
    // The top, bottom, left and right bars of a rectangle at (x, y) of that size, `pixels` device pixels a unit.
    std::array<Bar, 4> Bars(float x, float y, float side, float pixels = 1) const;

private:
    bool _started = false;
};

// A slider of the properties window: shown or not, its range and its value.
struct zv_LayoutSlider {
    bool shown = false;
    float min = 0, max = 1, value = 0;
};

class zv_LayoutCustomizer;

// The selected control's window: its size and opacity, four move buttons, a reset, and a toggle that folds it.
class zv_LayoutPropertiesWindow {
public:
    explicit zv_LayoutPropertiesWindow(zv_LayoutCustomizer& customizer) : _customizer(customizer) {}

    // The distance one press of a move button moves the control.
    float buttonMoveSteps = 2;
    // The window is shown; and its panel, which the toggle folds.
    bool content = false;
    bool propsWindow = true;
    zv_LayoutSlider opacitySlider, sizeSlider;
    // The toggle's two icons, for the panel shown and folded; and which of them it shows.
    std::array<std::string, 2> visibleIcons = {"panel-shown", "panel-hidden"};
    int visibilityImg = 0;
    const std::string& VisibilityIcon() const { return visibleIcons[visibilityImg]; }
    // The control it edits, empty for none.
    std::string currentLayout;

    void Prepare(const std::string& key);
    void Hide();
    // The sliders' change notifications; the first after preparing is the window's own and is swallowed.
    void OnOpacityChanged(float value);
    void OnSizeChanged(float value);
    // 1 right, 2 up, -1 left, -2 down.
    void Move(int direction);
    void Reset();
    void Toggle();

private:
    zv_LayoutCustomizer& _customizer;
    bool _swallowOpacity = false, _swallowSize = false;
};

class zv_LayoutCustomizer {
public:
    zv_LayoutCustomizer(zv_TouchCanvas& canvas, LayoutStorage& storage, zv_LayoutCustomizerSettings settings = {});

    std::string setupKey = "default";
    // The editor canvas's scale factor.
    float scaleFactor = 1;

    // For the scene and for code: opened, closed, and changes saved.
    HubEvent<> m_onCustomizerOpen, m_onCustomizerClosed, m_onChangesApplied;
    HubEvent<> onOpen, onClose, onChangesApplied;

    bool IsCustomizerOpen() const { return _open; }
    bool IsSetupLoaded() const { return _loaded; }
    const LayoutSetupData& LayoutData() const { return _setup; }
    const std::vector<zv_LayoutMark>& layoutMarks() const { return _marks; }
    const zv_LayoutMark* MarkFor(std::string_view key) const;
    // The selected control's key, empty for none.
    const std::string& SelectedLayout() const { return _selected; }
    zv_LayoutPropertiesWindow& propertiesWindow() { return _window; }
    const zv_LayoutCustomizerSettings& Settings() const { return _settings; }

    // The setup of `setupKey` (an empty one when none can be read), applied to every registered control; the editor
    // and its window hidden. Once an editor.
    void LoadSetup();
    // Registers a control by its canvas key; one registered twice is kept once. A setup already loaded is applied to it
    // now, and an open editor gives it its mark at once.
    void AddLayoutMarkInstance(const std::string& key);
    // The setup's record of a control: false without a loaded setup or without its key in it.
    bool LoadLayoutDataFor(const std::string& key, LayoutRectData& data) const;

    // Opens the editor (nothing when open): every control's mark, and the opening snapshots.
    void ActiveCustomizer();
    // Keeps the setup and closes, closing also when the file could not be written; false then.
    bool ApplyModifications();
    void Cancel();
    // Every control at its first placement, opacity 1, saved at once; the editor stays open with that as its start.
    bool SetAllToDefault();
    // A press on a mark: it is selected, or the selection cleared when it was the one selected.
    void OnMarkSelected(const std::string& key);
    // A drag of a mark by the pointer's motion, in the editor's units.
    void MoveMark(const std::string& key, float dx, float dy);
    // The selected control's size as a factor of its first size, within its limits, and its opacity.
    void ModifySizeByFactor(float factor);
    void ModifyOpacity(float opacity);
    // A control back at its first placement with opacity 1.
    void ResetElement(const std::string& key);

    // Each frame: the selected mark's tint fades.
    void Update(float deltaSeconds);
    // Each mark's outline.
    const zv_MarkUIFrame& markFrame() const { return _frame; }

    zv_TouchCanvas& Canvas() { return _canvas; }

private:
    zv_LayoutMark* Mark(std::string_view key);
    bool Active(const std::string& key) const;
    void PositionMark(zv_LayoutMark& mark);
    void Snapshot(zv_LayoutMark& mark);
    void Close();
    bool Save();

    zv_TouchCanvas& _canvas;
    LayoutStorage& _storage;
    zv_LayoutCustomizerSettings _settings;
    zv_LayoutPropertiesWindow _window;
    LayoutSetupData _setup;
    std::vector<zv_LayoutMark> _marks;
    std::string _selected;
    bool _open = false, _loaded = false;
    float _fade = 1;
    zv_MarkUIFrame _frame;
};

// A mark's pointer: a press selects its mark (or lets it go), a drag moves it by the pointer's motion of that event.
class zv_MarkInput : public zv_LayoutBase {
public:
    zv_MarkInput(zv_LayoutCustomizer& customizer, std::string key)
        : zv_LayoutBase(customizer.Canvas(), std::move(key)), _customizer(customizer) {}

    void OnPointerDown() { _customizer.OnMarkSelected(TargetModifier); }
    void OnDrag(float dx, float dy) { _customizer.MoveMark(TargetModifier, dx, dy); }

private:
    zv_LayoutCustomizer& _customizer;
};

// The match's side of the editor: while it is open the HUD hides and the touch canvas shows under the marks, every
// finger let go, and the input goes to the interface with the cursor free; closed, each is given back as it was.
// Saved changes put the persistent buttons back at their new places.
class zv_LayoutCustomizerZORV {
public:
    zv_LayoutCustomizerZORV(zv_LayoutCustomizer& customizer, World& world);
    ~zv_LayoutCustomizerZORV();

    // The HUD's canvas is shown.
    bool HudShown = true;

    void OnCustomizerOpen();
    void OnCustomizerClose();
    void OnChangesApplied();
    // The glue turned off while it holds a capture gives it back too.
    void Disable() { OnCustomizerClose(); }

private:
    struct Capture {
        bool hud, touch, cursorLocked;
        ZORVInputFocus focus;
    };
    zv_TouchCanvas& MobileCanvas() { return _world.Service<zv_TouchCanvas>(); }

    zv_LayoutCustomizer& _customizer;
    World& _world;
    std::optional<Capture> _captured;
    HubEvent<>::Token _open, _close, _applied;
};

// A HUD or settings button that opens the editor.
struct zv_CustomizeLayoutButton {
    zv_LayoutCustomizer* customizer = nullptr;
    void OnClick() const {
        if (customizer) customizer->ActiveCustomizer();
    }
};

}  // namespace pelmix::shooter
