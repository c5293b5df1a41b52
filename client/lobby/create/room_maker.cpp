/*
 * Presents one room form at a time and sends the finished room to the room browser. Open selects
 * the form, the mode and the room id; the setters write into that form and signal the view;
 * sendformake checks the form, completes the record and submits it. Forms are kept by room type,
 * so switching games loses none of the choices made. Controls reach the view as rows, which are
 * rebuilt as a whole.
 */
#include "client/lobby/create/room_maker.h"

#include "client/core/client_code.h"
#include "client/core/game_hand_off.h"
#include "client/lobby/room_queries.h"
#include "platform/log/log.h"
#include "protocol/shooter_mode_names.h"

namespace pelmix {
namespace {

constexpr float TopicNoticeSeconds = 5;

// The panel stands on a form from the start: a client none of whose games brings one has this empty one.
const RoomFormLayout NoForm;

/// The view has one component for each of these.
std::string_view KindName(ControlKind kind) {
    // The order must follow the values of ControlKind, which serve as the index.
    constexpr std::string_view Names[] = {"slider", "choice", "switch", "multiple"};
    return Names[static_cast<int>(kind)];
}

}  // namespace

// The initialiser of _form reads _formList and puts an entry into _forms, so both members must be
// declared before it.
RoomMaker::RoomMaker(ClientCode& client)
    : ClientScreen(client, "RoomMaker", ViewUrl("Pelmix.Lobby", "RoomMakerView")),
      _formList(client.Games().ListedAndToCome()),
      _form(&FormOf(_formList.All().empty() ? NoForm : _formList.All().front())),
      _controls{{"key", &ControlRow::Key},
                {"value", &ControlRow::Value},
                {"choices", &ControlRow::Choices},
                {"shown", &ControlRow::Shown},
                {"kind", [](const ControlRow& row) { return KindName(row.Control.Kind); }},
                {"label", [](const ControlRow& row) { return row.Control.Label; }},
                {"minimum", [](const ControlRow& row) { return row.Control.Minimum; }},
                {"maximum", [](const ControlRow& row) { return row.Control.Maximum; }},
                {"step", [](const ControlRow& row) { return row.Control.Step; }}} {
    client.AddOverlay(*this);
}

RoomForm& RoomMaker::FormOf(const RoomFormLayout& layout) {
    // A form is made with its initial values at the first call for a room type. Later calls return
    // the same form and leave the layout argument unused.
    return _forms.try_emplace(layout.RoomType, layout).first->second;
}

void RoomMaker::Open(const RoomFormLayout& layout, int mode, std::string roomId) {
    _form = &FormOf(layout);
    _mode = mode;
    _roomidrand = std::move(roomId);
    // This needs the form and the mode set above, and Refresh comes after it so that the view is
    // told of the loaded settings before the panel shows.
    PreloadConfigForEdit();
    Refresh();
    Show();
}

void RoomMaker::OnHidden() {
    // The settings panel belongs to this one and must not stay open without it.
    if (_configPanel) _configPanel->CloseImmediate();
}

void RoomMaker::PreloadConfigForEdit() {
    const Net_primaryRoom& room = _client.MyRoom.room;
    // The current room's settings are taken over only when an existing room is changed and its
    // game is the one on the form. Otherwise the form keeps the settings it last held.
    if (_mode != RoomMode::Create && room.roomType == _form->Layout().RoomType && room.ZorvConfig) {
        _form->Config = *room.ZorvConfig;
    }
}

void RoomMaker::Refresh() {
    const RoomFormLayout& layout = _form->Layout();
    std::vector<ControlRow> rows;
    for (std::size_t i = 0; i < layout.Controls.size(); ++i) {
        QStringList choices;
        for (const FormChoice& choice : _form->Choices(i)) choices.append(ToQt(choice.Label));
        // The key joins the layout's name and the control's index, so the second control of a
        // layout named Cards is Cards.1 and differs from the second control of another game.
        rows.push_back(
            {fmt::format("{}.{}", layout.Name, i), layout.Controls[i], _form->Value(i), choices, _form->Shown(i)});
    }
    _controls.Assign(std::move(rows));
    emit changed();
}

QString RoomMaker::Title() const {
    const char* purpose = _mode == RoomMode::Edit         ? "ویرایش اتاق "
                          : _mode == RoomMode::ChangeType ? "تغییر بازی به "
                                                          : "اتاق تازهٔ ";
    return ToQt(purpose + GameName(_client, _form->Layout().RoomType));
}

QString RoomMaker::ConfirmText() const {
    return _mode == RoomMode::Create ? "ساخت اتاق" : "ثبت تغییرها";
}

QString RoomMaker::Icon() const {
    return ToQt(GameIcon(_client, _form->Layout().RoomType));
}

int RoomMaker::OwnLevel() const {
    return _client.SathShoterFull(_form->Layout().RoomType);
}

void RoomMaker::SetPrivate(bool on) {
    _form->IsPrivate = on;
    emit changed();
}

void RoomMaker::SetChat(bool on) {
    _form->HasChat = on;
    emit changed();
}

void RoomMaker::SetVoice(bool on) {
    _form->HasVoice = on;
    emit changed();
}

void RoomMaker::SetLevel(int position) {
    // The form refuses a position outside 1 to 20 and keeps the old one; the signal still goes
    // out, so the view can read back what holds.
    _form->SetLevelPosition(position);
    emit changed();
}

void RoomMaker::SetValue(int control, int value) {
    _form->SetValue(control, value);
    // One value can decide the choices of other controls and whether they are shown, so all rows
    // are built again.
    Refresh();
}

QString RoomMaker::GameSettingsShown() const {
    if (!HasGameSettings()) return {};
    return ToQt(
        fmt::format("{} · {}", _form->Config.mapName.Str(), ShooterModeShownName(_form->Config.gameMode.Str())));
}

void RoomMaker::OpenGameSettings() {
    Log::Debug("[RoomMakerZorv] OpenGameSettings فراخوانی شد.");
    if (!_configPanel) {
        Log::Error("[RoomMakerZorv] ConfigPanel وصل نشده است.");
        return;
    }
    _configPanel->Open(_form->Config, GamerCount());
}

void RoomMaker::sendformake() {
    // Returning before Hide leaves the panel open, so that the player can still choose a topic.
    if (_form->LacksTopic()) {
        _client.TimerWindowseOpen("موضوع را انتخاب کنید", TopicNoticeSeconds);
        return;
    }
    Net_primaryRoom room = _form->BuildRoom(OwnLevel());
    // The form knows only the settings; the mode and the room id come from the last Open.
    room.Mode = _mode;
    room.Roomid = _roomidrand;
    Hide();
    _client.RoomBrowser().SubmitRoom(room);
}

}  // namespace pelmix
