/*
 * Lets the player move, resize and fade the touch controls on a canvas through marks laid over
 * them, and stores the result. A mark follows its control: an edit goes to the canvas by the
 * control's key, and where place or size changed the mark is laid again from what the canvas then
 * holds. A mark keeps two placements to go back to, the one found when it was added, for a reset,
 * and the one taken as the editor opened, for a cancel. The properties window turns slider and
 * button input into calls on the customizer. The customizer's open, applied and closed events let
 * the match side free the cursor and hide its HUD, then put both back.
 */
#include "shooter/hud/layout_customizer.h"

#include <algorithm>
#include <cmath>

#include "shooter/core/game_input.h"
#include "shooter/core/utility_helper.h"

namespace pelmix::shooter {

// What the editor's parts share.

const TouchControl* zv_LayoutBase::LayoutEntity() const {
    if (!_canvas) return nullptr;
    const auto& controls = _canvas->Controls;
    // The index found last time is kept and checked against the key again, so a list that shrank
    // or changed order leads to a new search instead of the wrong control. The pointer returned
    // goes into the canvas's list and should not be held across changes to it.
    if (!_found || *_found >= controls.size() || controls[*_found].Key != TargetModifier) {
        const auto found = std::ranges::find(controls, TargetModifier, &TouchControl::Key);
        if (found == controls.end()) return nullptr;
        _found = static_cast<size_t>(found - controls.begin());
    }
    return &controls[*_found];
}

std::optional<LayoutRectData> zv_LayoutBase::RectData() const {
    return _canvas ? _canvas->FetchControl(TargetModifier) : std::nullopt;
}

// The width is scaled in place, so a second run would scale it again; `_started` lets it happen
// once.
void zv_MarkUIFrame::Start(float editorScale, float ownScale) {
    if (_started) return;
    _started = true;
    if (adjustWidth && editorScale > 0 && ownScale > 0) width *= editorScale / ownScale;
}

std::array<zv_MarkUIFrame::Bar, 4> zv_MarkUIFrame::Bars(float x, float y, float side, float pixels) const {
    // Snapped on the device's pixels: the edges in and the bars' width at least one pixel.
    const float unit = pixels > 0 ? pixels : 1;
    // With 2 pixels a unit, 10.3 becomes round(20.6) / 2 = 10.5, and the thinnest bar is half a
    // unit.
    const auto snap = [unit](float value) { return std::round(value * unit) / unit; };
    const float left = snap(x + offset), top = snap(y + offset);
    const float right = snap(x + side - offset), bottom = snap(y + side - offset);
    const float bar = std::max(1 / unit, snap(width));
    const float across = std::max(0.f, right - left), down = std::max(0.f, bottom - top);
    // Top, bottom, left, right. The upright bars run the full height, so they overlap the level
    // ones at the corners.
    return {{{left, top, across, bar},
             {left, bottom - bar, across, bar},
             {left, top, bar, down},
             {right - bar, top, bar, down}}};
}

// The properties window.

void zv_LayoutPropertiesWindow::Prepare(const std::string& key) {
    // Without both a control and a mark for the key, the window keeps what it showed before.
    const TouchControl* control = _customizer.Canvas().Find(key);
    const zv_LayoutMark* mark = _customizer.MarkFor(key);
    if (!control || !mark) return;
    currentLayout = key;
    content = true;
    // Set before the sliders get their new values, so that the change a slider reports in answer
    // is not taken for the player's.
    _swallowOpacity = _swallowSize = true;
    const zv_ModifiableLayout& limits = control->Modifiable;
    opacitySlider = {limits.allowModifyOpacity, limits.allowedOpacity.x, limits.allowedOpacity.y, control->Opacity};
    // The size slider works in factors of the width the control had when its mark was added: 150
    // now against 120 then gives 1.25. A zero width would divide by zero, so it gives 1.
    const float initial = mark->originalRectData.SizeDelta.x;
    sizeSlider = {limits.allowModifySize, limits.allowedSizeRange.x, limits.allowedSizeRange.y,
                  initial > 0 ? control->Size / initial : 1};
}

void zv_LayoutPropertiesWindow::Hide() {
    content = false;
    // Unfolded again, so the next control chosen does not open to a folded window.
    propsWindow = true;
    visibilityImg = 0;
    currentLayout.clear();
}

// The first change after `Prepare` uses up the swallow flag whatever its value, and is dropped
// only if it equals the value given. After an edit the slider takes the opacity the control now
// holds, which need not be the one asked for.
void zv_LayoutPropertiesWindow::OnOpacityChanged(float value) {
    // The slider's echo of the value the window gave it changes nothing.
    const bool echo = _swallowOpacity && value == opacitySlider.value;
    _swallowOpacity = false;
    if (echo || currentLayout.empty() || !opacitySlider.shown) return;
    _customizer.ModifyOpacity(value);
    if (const TouchControl* control = _customizer.Canvas().Find(currentLayout)) opacitySlider.value = control->Opacity;
}

void zv_LayoutPropertiesWindow::OnSizeChanged(float value) {
    const bool echo = _swallowSize && value == sizeSlider.value;
    _swallowSize = false;
    if (echo || currentLayout.empty() || !sizeSlider.shown) return;
    _customizer.ModifySizeByFactor(value);
    if (const TouchControl* control = _customizer.Canvas().Find(currentLayout)) sizeSlider.value = control->SizeFactor;
}

void zv_LayoutPropertiesWindow::Move(int direction) {
    if (currentLayout.empty()) return;
    // The canvas counts down the screen: up is a smaller y.
    float dx = 0, dy = 0;
    switch (direction) {
        case 1: dx = buttonMoveSteps; break;
        case -1: dx = -buttonMoveSteps; break;
        case 2: dy = -buttonMoveSteps; break;
        case -2: dy = buttonMoveSteps; break;
        default: return;
    }
    // `MoveMark` expects pointer motion and divides by the scale factor, so the step is multiplied
    // by it first. With a step of 2 and a factor of 1.5, 3 goes in and 2 comes out, so a press
    // moves the control equally far at any positive factor.
    _customizer.MoveMark(currentLayout, dx * _customizer.scaleFactor, dy * _customizer.scaleFactor);
}

void zv_LayoutPropertiesWindow::Reset() {
    if (currentLayout.empty()) return;
    const std::string key = currentLayout;
    _customizer.ResetElement(key);
    // Reads the sliders anew from the control just reset, and arms the swallow flags for their
    // echo.
    Prepare(key);
}

void zv_LayoutPropertiesWindow::Toggle() {
    propsWindow = !propsWindow;
    visibilityImg = propsWindow ? 0 : 1;
}

// The editor.

zv_LayoutCustomizer::zv_LayoutCustomizer(zv_TouchCanvas& canvas, LayoutStorage& storage,
                                         zv_LayoutCustomizerSettings settings)
    : _canvas(canvas), _storage(storage), _settings(settings), _window(*this) {}

const zv_LayoutMark* zv_LayoutCustomizer::MarkFor(std::string_view key) const {
    const auto found = std::ranges::find(_marks, key, &zv_LayoutMark::TargetModifier);
    return found == _marks.end() ? nullptr : &*found;
}

zv_LayoutMark* zv_LayoutCustomizer::Mark(std::string_view key) {
    return const_cast<zv_LayoutMark*>(MarkFor(key));
}

bool zv_LayoutCustomizer::Active(const std::string& key) const {
    const TouchControl* control = _canvas.Find(key);
    // `Groups` is a bit mask indexed by the canvas's current group: in group 2 the bit is 4, so a
    // control with mask 5 is active and one with mask 3 is not.
    return control && (control->Groups & (1u << static_cast<int>(_canvas.Group()))) != 0;
}

// Runs once. Where nothing can be loaded the setup starts empty and the controls stay where they
// are. Marks added later get their saved placement in `AddLayoutMarkInstance`. Saved data goes by
// the control's `LayoutKey`, the canvas's calls by the mark's `TargetModifier`.
void zv_LayoutCustomizer::LoadSetup() {
    if (_loaded) return;
    _setup = LayoutSetupData::LoadSetup(_storage, setupKey).value_or(LayoutSetupData{});
    _loaded = true;
    for (const zv_LayoutMark& mark : _marks) {
        const TouchControl* control = mark.LayoutEntity();
        if (!control) continue;
        if (const LayoutRectData* saved = _setup.GetDataFor(control->LayoutKey())) {
            _canvas.ApplyControl(mark.TargetModifier, *saved);
        }
    }
    _open = false;
    _window.Hide();
}

void zv_LayoutCustomizer::AddLayoutMarkInstance(const std::string& key) {
    const TouchControl* control = _canvas.Find(key);
    if (!control || MarkFor(key)) return;
    // A copy of the mark's template, named after its control.
    zv_LayoutMark& mark = _marks.emplace_back(_canvas, key);
    mark.Name = key + " [Mark]";
    // Taken before the saved placement is applied below; the other way round, a reset would bring
    // back the player's saved layout instead of the first one.
    mark.originalRectData = *mark.RectData();
    if (_loaded) {
        if (const LayoutRectData* saved = _setup.GetDataFor(control->LayoutKey())) _canvas.ApplyControl(key, *saved);
    }
    if (_open) {
        mark.shown = Active(key);
        PositionMark(mark);
        Snapshot(mark);
    }
}

// On false `data` is left as the caller set it.
bool zv_LayoutCustomizer::LoadLayoutDataFor(const std::string& key, LayoutRectData& data) const {
    const TouchControl* control = _canvas.Find(key);
    if (!_loaded || !control) return false;
    const LayoutRectData* saved = _setup.GetDataFor(control->LayoutKey());
    if (!saved) return false;
    data = *saved;
    return true;
}

void zv_LayoutCustomizer::PositionMark(zv_LayoutMark& mark) {
    const TouchControl* control = mark.LayoutEntity();
    if (!control) return;
    const TouchPoint centre = _canvas.Centre(*control);
    // Over its control, a margin wider, in the editor canvas's units.
    mark.Centre = {centre.x * mark.scaleDifference, centre.y * mark.scaleDifference};
    // The margin is added after scaling, so it is in the editor's units: a size of 100 at a scale
    // difference of 2 with a margin of 20 gives 220.
    mark.Size = control->Size * mark.scaleDifference + _settings.markSizeMargin;
}

void zv_LayoutCustomizer::Snapshot(zv_LayoutMark& mark) {
    mark.sessionRectData = mark.RectData();
}

void zv_LayoutCustomizer::ActiveCustomizer() {
    if (_open) return;
    _window.Hide();
    // The listeners run before the marks are laid out and their snapshots taken, so whatever they
    // change on the canvas is already counted.
    onOpen.Raise();
    m_onCustomizerOpen.Raise();
    _open = true;
    _frame.Start(scaleFactor, scaleFactor);
    _selected.clear();
    for (zv_LayoutMark& mark : _marks) {
        mark.shown = Active(mark.TargetModifier);
        mark.selected = false;
        std::ranges::fill(mark.tint, 1.f);
        // The fade's start is whitened along with the tint; otherwise a fade still running from
        // the last session would bring the old colour back in `Update`.
        std::ranges::fill(mark.tintFrom, 1.f);
        PositionMark(mark);
        Snapshot(mark);
    }
}

void zv_LayoutCustomizer::Close() {
    onClose.Raise();
    m_onCustomizerClosed.Raise();
    _open = false;
    _selected.clear();
    _window.Hide();
    for (zv_LayoutMark& mark : _marks) {
        mark.shown = mark.selected = false;
        // The snapshot belongs to one session; the next opening takes its own.
        mark.sessionRectData.reset();
    }
}

// Writes the marks' placements over the setup held in memory, so entries of controls without a
// mark are kept. Stored entries are among them only once `LoadSetup` has run.
bool zv_LayoutCustomizer::Save() {
    for (const zv_LayoutMark& mark : _marks) {
        const TouchControl* control = mark.LayoutEntity();
        if (const auto placement = mark.RectData(); control && placement)
            _setup.SetData(control->LayoutKey(), *placement);
    }
    return LayoutSetupData::SaveFor(_storage, setupKey, _setup);
}

bool zv_LayoutCustomizer::ApplyModifications() {
    const bool saved = Save();
    // The applied events go out before the closed ones, and only after a successful save. The
    // editor closes either way, and a failed save leaves the new placements on the canvas.
    if (saved) {
        m_onChangesApplied.Raise();
        onChangesApplied.Raise();
    }
    Close();
    return saved;
}

void zv_LayoutCustomizer::Cancel() {
    for (zv_LayoutMark& mark : _marks) {
        // Goes back to the placement at opening, or to the first one for a mark that has no
        // snapshot.
        _canvas.ApplyControl(mark.TargetModifier, mark.sessionRectData.value_or(mark.originalRectData));
    }
    Close();
}

void zv_LayoutCustomizer::ResetElement(const std::string& key) {
    zv_LayoutMark* mark = Mark(key);
    if (!mark) return;
    LayoutRectData first = mark->originalRectData;
    // A reset makes the control fully opaque, whatever opacity it had when its mark was added.
    // Nothing is stored here; that is left to `Save`.
    first.Opacity = 1;
    _canvas.ApplyControl(key, first);
    PositionMark(*mark);
}

bool zv_LayoutCustomizer::SetAllToDefault() {
    for (const zv_LayoutMark& mark : _marks) ResetElement(mark.TargetModifier);
    if (!_window.currentLayout.empty()) _window.Prepare(_window.currentLayout);
    const bool saved = Save();
    // The defaults become the session's starting point, so a later `Cancel` keeps them instead of
    // bringing back the layout from before.
    for (zv_LayoutMark& mark : _marks) Snapshot(mark);
    return saved;
}

void zv_LayoutCustomizer::OnMarkSelected(const std::string& key) {
    if (!MarkFor(key)) return;
    // A second tap on the selected mark takes its highlight away, but the window is still prepared
    // for it, so the sliders and move buttons go on acting on that control.
    const bool again = _selected == key;
    _selected = again ? std::string() : key;
    for (zv_LayoutMark& mark : _marks) {
        mark.selected = mark.TargetModifier == _selected;
        // Fading from the present tint, not from white or the full highlight, keeps a tap in the
        // middle of a fade from making the colour jump.
        std::ranges::copy(mark.tint, mark.tintFrom);
    }
    _fade = 0;
    _window.Prepare(key);
}

void zv_LayoutCustomizer::Update(float deltaSeconds) {
    if (_fade >= 1) return;
    _fade = std::min(1.f, _fade + deltaSeconds / zv_LayoutMark::FadeSeconds);
    static constexpr float White[4] = {1, 1, 1, 1};
    for (zv_LayoutMark& mark : _marks) {
        const float* to = mark.selected ? _settings.markSelectedColor : White;
        // A straight blend from the tint at the tap: from 1 toward 0.5, with the fade at 0.4,
        // gives 1 + (0.5 - 1) * 0.4 = 0.8. Once the fade reaches 1 the frames do nothing until the
        // next tap.
        for (int i = 0; i < 4; ++i) mark.tint[i] = mark.tintFrom[i] + (to[i] - mark.tintFrom[i]) * _fade;
    }
}

void zv_LayoutCustomizer::MoveMark(const std::string& key, float dx, float dy) {
    zv_LayoutMark* mark = Mark(key);
    const TouchControl* control = _canvas.Find(key);
    if (!_open || !mark || !control) return;
    // The touch canvas is an overlay: the pointer's motion in the editor's units, the control's in its own.
    const float scale = scaleFactor > 0 ? scaleFactor : 1;
    const TouchPoint centre = _canvas.Centre(*control);
    // A drag of 30 at a scale factor of 1.5 is 20 editor units, and at a scale difference of 2 it
    // moves the control by 10. The motion is added to the control's actual centre, so what the
    // canvas's edge held back does not pile up.
    _canvas.MoveControl(key,
                        {centre.x + dx / scale / mark->scaleDifference, centre.y + dy / scale / mark->scaleDifference});
    // The mark stays over its control, which the canvas keeps inside its edges.
    PositionMark(*mark);
}

void zv_LayoutCustomizer::ModifySizeByFactor(float factor) {
    if (_selected.empty() && _window.currentLayout.empty()) return;
    // The window's control goes before the highlighted one, since a second tap clears the
    // selection while the window stays on its control.
    const std::string& key = _window.currentLayout.empty() ? _selected : _window.currentLayout;
    // Resized about its centre: the canvas places a control by its centre.
    if (!_canvas.ResizeControl(key, factor)) return;
    if (zv_LayoutMark* mark = Mark(key)) PositionMark(*mark);
}

void zv_LayoutCustomizer::ModifyOpacity(float opacity) {
    const std::string& key = _window.currentLayout.empty() ? _selected : _window.currentLayout;
    _canvas.SetControlOpacity(key, opacity);
}

// The match's side.

zv_LayoutCustomizerZORV::zv_LayoutCustomizerZORV(zv_LayoutCustomizer& customizer, World& world)
    : _customizer(customizer), _world(world) {
    // The handlers capture `this`, so their handles are kept for the destructor to remove. The
    // customizer must outlive this object, as the destructor still calls on it.
    _open = customizer.m_onCustomizerOpen.Add([this] { OnCustomizerOpen(); });
    _close = customizer.m_onCustomizerClosed.Add([this] { OnCustomizerClose(); });
    _applied = customizer.m_onChangesApplied.Add([this] { OnChangesApplied(); });
}

zv_LayoutCustomizerZORV::~zv_LayoutCustomizerZORV() {
    _customizer.m_onCustomizerOpen.Remove(_open);
    _customizer.m_onCustomizerClosed.Remove(_close);
    _customizer.m_onChangesApplied.Remove(_applied);
}

void zv_LayoutCustomizerZORV::OnCustomizerOpen() {
    // A second opening without a close would capture the state already changed below, and the
    // close would then restore that instead of the player's own.
    if (_captured) return;
    auto& touch = _world.Service<zv_TouchHelper>();
    auto& input = _world.Service<zv_GameInput>();
    _captured = Capture{HudShown, touch.CanvasVisible, _world.Service<Input>().CursorLocked(), input.InputFocus};
    zv_UtilityHelper::LockCursor(_world, false);
    input.InputFocus = ZORVInputFocus::Interface;
    HudShown = false;
    // The controls show under their marks, every finger let go: hidden for a moment, the canvas drops them all.
    touch.SetMobileCanvasVisible(false);
    touch.SetMobileCanvasVisible(true);
}

void zv_LayoutCustomizerZORV::OnCustomizerClose() {
    // `Close` raises its event even if the editor was not open; without a capture there is nothing
    // to put back.
    if (!_captured) return;
    _world.Service<zv_GameInput>().InputFocus = _captured->focus;
    zv_UtilityHelper::LockCursor(_world, _captured->cursorLocked);
    HudShown = _captured->hud;
    _world.Service<zv_TouchHelper>().SetMobileCanvasVisible(_captured->touch);
    _captured.reset();
}

// Reached before `OnCustomizerClose`, as `ApplyModifications` raises this event ahead of closing,
// so the canvas is still shown as the editor set it. A cancel or a failed save does not come here.
void zv_LayoutCustomizerZORV::OnChangesApplied() {
    // A persistent button dragged by its finger takes its new place as its origin.
    MobileCanvas().LetGo();
}

}  // namespace pelmix::shooter
