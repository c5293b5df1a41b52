#include "shooter/view/hud/stage_touch.h"

#include <algorithm>

#include <QColor>
#include <QStandardPaths>

#include "shooter/engine/input.h"
#include "shooter/hud/camera_views.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/layout_customizer.h"
#include "shooter/hud/layout_storage.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/team_voice.h"
#include "shooter/hud/touch.h"
#include "shooter/hud/touch_canvas.h"
#include "shooter/hud/weapon_switcher.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/room_menu.h"
#include "shooter/runtime/runtime.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {

StageTouch::StageTouch(ShooterStage& stage) : _stage(stage) {}

StageTouch::~StageTouch() = default;

void StageTouch::feed(const QVariantList& points, int phase) {
    // While the layout's editor is open its marks take the fingers: the controls under them only show.
    World* world = _stage.world();
    if (!world || Editing()) return;
    std::vector<Touch> touches;
    for (const QVariant& each : points) {
        const QVariantMap point = each.toMap();
        const int finger = point.value("id").toInt();
        if (phase == 0) _fingers.insert(finger);
        if (phase >= 3) _fingers.erase(finger);
        touches.push_back({.FingerId = finger,
                           .Position = {point.value("x").toFloat(), point.value("y").toFloat()},
                           .Delta = {point.value("dx").toFloat(), point.value("dy").toFloat()},
                           .Phase = static_cast<TouchPhase>(std::clamp(phase, 0, 4))});
    }
    world->Service<zv_TouchCanvas>().Feed(touches);
}

namespace {

// What the layout editor may change of a control: its size factor and opacity now, and their ranges.
QColor ColorOf(TouchColor color) {
    return QColor::fromRgbF(color.r, color.g, color.b, color.a);
}

QVariantMap EditLimitsOf(const TouchControl& control) {
    const zv_ModifiableLayout& limits = control.Modifiable;
    QVariantMap edit{{"factor", control.SizeFactor}, {"opacity", control.Opacity}};
    if (limits.allowModifySize) {
        edit["minSize"] = limits.allowedSizeRange.x;
        edit["maxSize"] = limits.allowedSizeRange.y;
    }
    if (limits.allowModifyOpacity) {
        edit["minOpacity"] = limits.allowedOpacity.x;
        edit["maxOpacity"] = limits.allowedOpacity.y;
    }
    return edit;
}

// The name each control's mark shows, short enough for the smallest of them; a control without one shows its key.
std::string_view MarkLabelOf(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> Labels[] = {{"movement", "MOVE"},
                                                                               {"fire", "FIRE"},
                                                                               {"aim", "AIM"},
                                                                               {"reload", "RELOAD"},
                                                                               {"jump", "JUMP"},
                                                                               {"crouch", "CROUCH"},
                                                                               {"interact", "USE"},
                                                                               {"weapon-left", "PREV GUN"},
                                                                               {"weapon-right", "NEXT GUN"},
                                                                               {"pause", "PAUSE"},
                                                                               {"chat", "CHAT"},
                                                                               {"scoreboard", "SCORES"},
                                                                               {"view", "VIEW"},
                                                                               {"talk", "TALK"},
                                                                               {"kit", "KIT"},
                                                                               {"handbrake", "BRAKE"},
                                                                               {"exit", "EXIT"},
                                                                               {"turret-fire", "FIRE"},
                                                                               {"turret-zoom", "ZOOM"},
                                                                               {"turret-view", "VIEW"},
                                                                               {"lift", "UP"},
                                                                               {"descend", "DOWN"},
                                                                               {"heli-gun", "GUN"}};
    for (const auto& [control, label] : Labels) {
        if (control == key) return label;
    }
    return key;
}

// The one layout a player keeps.
constexpr const char* LayoutKey = "default";
// Whether the player steers by touch, once he has.
constexpr std::string_view TouchControlsKey = "zorv.mobile.touch";

}  // namespace

zv_LayoutCustomizer& StageTouch::LayoutEditor() {
    World& world = *_stage.world();
    if (_layoutLoaded != &world || !_layoutEditor) {
        _layoutGlue.reset();
        _layoutEditor.reset();
        _layoutLoaded = &world;
        const QString folder =
            _layoutFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : _layoutFolder;
        _layoutStorage = std::make_unique<LayoutStorage>(folder.toStdString(), PreferencesOf(world));
        auto& canvas = world.Service<zv_TouchCanvas>();
        _layoutEditor = std::make_unique<zv_LayoutCustomizer>(canvas, *_layoutStorage);
        _layoutEditor->setupKey = LayoutKey;
        _layoutGlue = std::make_unique<zv_LayoutCustomizerZORV>(*_layoutEditor, world);
        // Every control of the canvas is the editor's; the saved layout, its file or else the preferences' copy.
        for (const TouchControl& control : canvas.Controls) _layoutEditor->AddLayoutMarkInstance(control.Key);
        _layoutEditor->LoadSetup();
        _layoutFadeAt = world.Time().RealTime;
    }
    return *_layoutEditor;
}

void StageTouch::SetLayoutFolder(const QString& folder) {
    _layoutFolder = folder;
    if (_layoutStorage) _layoutStorage->SetFolder(folder.toStdString());
}

bool StageTouch::Editing() const {
    const World* world = _stage.world();
    return world && _layoutLoaded == world && _layoutEditor && _layoutEditor->IsCustomizerOpen();
}

void StageTouch::EditorClosed() {
    World& world = *_stage.world();
    auto& manager = world.Service<zv_GameManager>();
    const auto* menu = world.FindComponent<zv_RoomMenu>();
    world.Service<zv_TouchHelper>().SetMobileCanvasVisible(manager.LocalPlayer && !(menu && menu->isPaused));
    Read();
}

void StageTouch::editLayout(bool on) {
    if (!_stage.world() || on == Editing()) return;
    // Opening lets every finger go and hides the HUD (the editor's glue); closing from here is a cancel.
    if (on) {
        LayoutEditor().ActiveCustomizer();
        Read();
    } else {
        cancelLayout();
    }
}

void StageTouch::moveControl(const QString& key, double x, double y) {
    if (!Editing()) return;
    auto& canvas = _stage.world()->Service<zv_TouchCanvas>();
    const TouchControl* control = canvas.Find(key.toStdString());
    if (!control) return;
    const TouchPoint centre = canvas.Centre(*control);
    zv_MarkInput(*_layoutEditor, control->Key)
        .OnDrag(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y);
    Read();
}

void StageTouch::selectControl(const QString& key) {
    if (!Editing()) return;
    zv_MarkInput(*_layoutEditor, key.toStdString()).OnPointerDown();
    Read();
}

void StageTouch::stepControl(int direction) {
    if (!Editing()) return;
    _layoutEditor->propertiesWindow().Move(direction);
    Read();
}

void StageTouch::resetControl() {
    if (!Editing()) return;
    _layoutEditor->propertiesWindow().Reset();
    Read();
}

void StageTouch::toggleWindow() {
    if (!Editing()) return;
    _layoutEditor->propertiesWindow().Toggle();
    Read();
}

bool StageTouch::applyLayout() {
    if (!Editing()) return false;
    // Saved or not, the editor closes with the controls as they are.
    const bool saved = _layoutEditor->ApplyModifications();
    EditorClosed();
    return saved;
}

void StageTouch::cancelLayout() {
    if (!Editing()) return;
    _layoutEditor->Cancel();
    EditorClosed();
}

namespace {

// Makes a control the window's, selecting its mark unless it already is.
zv_LayoutPropertiesWindow& WindowFor(zv_LayoutCustomizer& editor, const std::string& key) {
    if (editor.propertiesWindow().currentLayout != key || editor.SelectedLayout() != key) editor.OnMarkSelected(key);
    return editor.propertiesWindow();
}

}  // namespace

void StageTouch::resizeControl(const QString& key, double factor) {
    if (!Editing()) return;
    WindowFor(*_layoutEditor, key.toStdString()).OnSizeChanged(static_cast<float>(factor));
    Read();
}

void StageTouch::setControlOpacity(const QString& key, double opacity) {
    if (!Editing()) return;
    WindowFor(*_layoutEditor, key.toStdString()).OnOpacityChanged(static_cast<float>(opacity));
    Read();
}

void StageTouch::resetLayout() {
    if (!_stage.world()) return;
    // Every control in its default place, saved at once; the editor stays open with that as its new start.
    LayoutEditor().SetAllToDefault();
    Read();
}

void StageTouch::setControls(bool on) {
    if (World* world = _stage.world()) {
        PreferencesOf(*world).SetInt(TouchControlsKey, on ? 1 : 0);
        PreferencesOf(*world).Save();
    }
    if (on == _enabled) return;
    _enabled = on;
    emit enabledChanged();
}

void StageTouch::setOption(const QString& option, bool on) {
    World* world = _stage.world();
    if (!world) return;
    // The pause menu holds the options: their toggles write while it is open.
    auto& options = world->Service<zv_MobileControlOptionsUI>();
    if (option == "autoFire") options.OnAutoFireChanged(on);
    if (option == "autoAim") options.OnAutoAimChanged(on);
    Read();
}

void StageTouch::setCanvasSize(double width, double height) {
    if (World* world = _stage.world())
        world->Service<zv_TouchCanvas>().SetSize(static_cast<float>(width), static_cast<float>(height));
}

// The touch canvas as it draws: each shown control at its place, pressed or not, and the stick's knob; the group
// follows the vehicle's seat the player holds.
void StageTouch::Read() {
    World& world = *_stage.world();
    auto& canvas = world.Service<zv_TouchCanvas>();
    auto& touch = world.Service<zv_TouchHelper>();
    if (!canvas.OnExitVehicle) canvas.OnExitVehicle = [this] { _stage.vehicles()->exit(); };
    // The saved layout, once a world: its editor loads it.
    if (_layoutLoaded != &world) {
        LayoutEditor();
        if (PreferencesOf(world).GetInt(TouchControlsKey, 0) == 1 && !_enabled) {
            _enabled = true;
            emit enabledChanged();
        }
    }
    touch.ControlsOn = _enabled;
    // A picture of the arena has no spawn to show the canvas: the setting does.
    const bool editing = Editing();
    if (!_stage.serverMatch() && !_stage.pair() && !editing && touch.CanvasVisible != _enabled) {
        touch.SetMobileCanvasVisible(_enabled);
    }
    // The talk button only while team voice is there, lit while the microphone is open.
    const auto& voice = world.Service<zv_ZorvTeamVoice>();
    if (voice.voiceAvailable != touch.Layers.IsShown(MobileButtonsLayers::Voice)) {
        touch.OnPushToTalkChange(voice.voiceAvailable);
    }
    const bool micOpen = world.Service<zv_ZorvTeamVoice>().MicOpen();
    // The seat's own buttons for a driver, a pilot or a gunner; a passenger keeps the ones on foot.
    canvas.SetGroup(TouchGroupForSeat(world));
    QVariantList controls;
    for (const TouchControl& control : canvas.Controls) {
        // The editor shows the group's every control, the canvas only those shown.
        const bool inGroup = (control.Groups & (1u << static_cast<int>(canvas.Group()))) != 0;
        if (control.Action == TouchAction::Stick || !(editing ? inGroup : canvas.Shown(control))) continue;
        const TouchPoint centre = canvas.DrawnCentre(control);
        controls.append(QVariantMap{
            {"key", QString::fromStdString(control.Key)},
            {"x", centre.x},
            {"y", centre.y},
            {"size", control.Size},
            {"opacity", control.Opacity},
            {"edit", EditLimitsOf(control)},
            // The talk button draws the team voice's microphone icon, open or closed.
            {"icon", control.Action == TouchAction::Talk ? QString::fromStdString(voice.micIcon) : QString()},
            {"held", canvas.Held(control.Key) || (control.Action == TouchAction::Aim && touch.isAim) ||
                         (control.Action == TouchAction::Talk && micOpen)}});
    }
    QVariantMap stick;
    if (const TouchControl* back = canvas.Find("movement"); back && (editing || canvas.Shown(*back))) {
        const zv_Joystick* joystick = touch.GetJoystick("movement");
        const TouchPoint centre = canvas.Centre(*back);
        stick = {{"x", centre.x},
                 {"y", centre.y},
                 {"size", back->Size},
                 {"opacity", back->Opacity},
                 {"edit", EditLimitsOf(*back)},
                 {"dx", joystick && joystick->StickRect ? joystick->StickRect->AnchoredPosition.x : 0.f},
                 {"dy", joystick && joystick->StickRect ? -joystick->StickRect->AnchoredPosition.y : 0.f},
                 {"color", joystick ? ColorOf(joystick->Color(world.Time().RealTime)) : QColor()}};
    }
    // The editor's marks, each over its control, the selected one tinted as it fades; and the window.
    QVariantList marks;
    QVariantMap window;
    if (editing) {
        const double now = world.Time().RealTime;
        _layoutEditor->Update(static_cast<float>(now - _layoutFadeAt));
        _layoutFadeAt = now;
        const zv_MarkUIFrame& frame = _layoutEditor->markFrame();
        for (const zv_LayoutMark& mark : _layoutEditor->layoutMarks()) {
            if (!mark.shown) continue;
            // The outline's bars in the mark's own units, from its corner.
            QVariantList bars;
            for (const zv_MarkUIFrame::Bar& bar : frame.Bars(0, 0, mark.Size)) {
                bars.append(QVariantMap{{"x", bar.x}, {"y", bar.y}, {"w", bar.width}, {"h", bar.height}});
            }
            marks.append(
                QVariantMap{{"key", QString::fromStdString(mark.TargetModifier)},
                            {"name", QString::fromStdString(mark.Name)},
                            {"label", QString::fromUtf8(MarkLabelOf(mark.TargetModifier))},
                            {"x", mark.Centre.x},
                            {"y", mark.Centre.y},
                            {"size", mark.Size},
                            {"frame", bars},
                            {"selected", mark.selected},
                            {"tint", QColor::fromRgbF(mark.tint[0], mark.tint[1], mark.tint[2], mark.tint[3])}});
        }
        const auto& props = _layoutEditor->propertiesWindow();
        const auto slider = [](const zv_LayoutSlider& bar) {
            return QVariantMap{{"shown", bar.shown}, {"min", bar.min}, {"max", bar.max}, {"value", bar.value}};
        };
        window = {{"shown", props.content},
                  {"key", QString::fromStdString(props.currentLayout)},
                  {"label", QString::fromUtf8(MarkLabelOf(props.currentLayout))},
                  {"panel", props.propsWindow},
                  {"icon", QString::fromStdString(props.VisibilityIcon())},
                  {"size", slider(props.sizeSlider)},
                  {"opacity", slider(props.opacitySlider)}};
    }
    const auto& switcher = world.Service<zv_WeaponMobileSwitcher>();
    // The options' toggles show their values while the pause menu is open.
    const auto& options = world.Service<zv_MobileControlOptionsUI>();
    _canvas = {{"shown", touch.CanvasVisible},
               {"editing", editing},
               {"marks", marks},
               {"window", window},
               {"autoFire", options.Shown() ? options.autoFireToggle : zv_MobileControlOptions::AutoFire(world)},
               {"autoAim", options.Shown() ? options.autoAimToggle : zv_MobileControlOptions::AutoAim(world)},
               {"controls", controls},
               {"stick", stick},
               {"weapon", QString::fromStdString(switcher.PreviewImage)}};
    emit changed();
}

}  // namespace pelmix::shooter
