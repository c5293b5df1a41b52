/*
 * Collects the settings of a Mafia room in the panel's fields and turns them into one
 * Net_primaryRoom for the room browser. Open stores the mode and room id before showing, because
 * OnShown reads both to decide whether TakeOver copies in an existing room's settings. Handlers
 * that alter scenarios or cards end in Refresh, which rebuilds both row lists from the current
 * state. BuildRoom and TakeOver mirror each other: the rule flags and the card list written by one
 * are read back by the other.
 */
#include "games/mafia/client/editor/room_maker_mafia.h"

#include "client/core/client_code.h"
#include "client/lobby/lobby.h"
#include "client/lobby/role_list.h"
#include "games/mafia/client/roles/final_cards.h"
#include "games/mafia/model/records.h"
#include "platform/files/file_picker.h"

namespace pelmix::mafia {
namespace {

constexpr int ModeratorSeats = 2;
constexpr int numdast = 335;  // carried by the room record; Mafia has no rounds
constexpr int HighestBeginnerLevel = 999;
constexpr float CancelSeconds = 2;
constexpr float HintSeconds = 30;

// The static local lives until the program ends, so the returned reference stays valid for as long
// as a form might use it.
const RoomFormLayout& MafiaLayout() {
    static const RoomFormLayout layout{.RoomType = MafiaTypeKey};
    return layout;
}

QList<int> Numbers(const std::vector<Rolls>& rolls) {
    QList<int> numbers;
    for (const Rolls roll : rolls) numbers.append(static_cast<int>(roll));
    return numbers;
}

}  // namespace

// The lobby and the editor get callbacks bound to this object, so it has to stay alive and at the
// same address while they can still call it.
RoomMakerMafia::RoomMakerMafia(ClientCode& client, Lobby& lobby, IFilePicker& files)
    : ClientScreen(client, "RoomMakerMafia", ViewUrl("Pelmix.MafiaEditor", "RoomMakerMafiaView")),
      _scenarios(client.Config.DataPath),
      _editor(client, _scenarios, _roles),
      _form(MafiaLayout()),
      _files(files) {
    client.AddOverlay(*this);
    lobby.Extras.SetRoles(_roles);
    lobby.MakeRoom.AddPanel(MafiaTypeKey, std::bind_front(&RoomMakerMafia::Open, this));
    // MakeSenario in the editor changes the shared scenario list without telling this panel, so
    // the rows are rebuilt from here.
    _editor.Actions().OnDisableActions.push_back([this] { Refresh(); });
}

void RoomMakerMafia::Open(int mode, std::string roomId) {
    Mode = mode;
    roomidrand = std::move(roomId);
    Show();
}

// The order matters: LoadInternalData resets the selection to the first scenario, so TakeOver has
// to select the room's own scenario after it, and Refresh has to come last to show the result.
void RoomMakerMafia::OnShown() {
    _scenarios.LoadInternalData();
    _groupName = ToQt(_scenarios.LoadGroupName());
    // A room that is being edited starts from what it has, not from the first scenario of the list.
    if (const Net_primaryRoom& room = _client.MyRoom.room; !IsNewRoom() && room.Roomid == roomidrand) TakeOver(room);
    Refresh();
}

void RoomMakerMafia::TakeOver(const Net_primaryRoom& room) {
    // If no stored scenario has this name, the selection stays on the first one, as
    // LoadInternalData left it.
    _scenarios.SelectMafiaSenario(room.MafiaSenario.Name.Str());
    _isPrivate = room.privateset;
    _hasChat = room.chatset;
    _hasVoice = room.voiceset;
    _duelMode = room.duel;
    _godfatherRules = room.boolian;
    // A list shorter than expected reads as false for the missing entries. Index 0 isn't asked
    // for, because the same flag arrives in boolian.
    const auto rule = [&room](std::size_t index) { return index < room.BoolianList.size() && room.BoolianList[index]; };
    _namaiandehRules = rule(1);
    _capoRules = rule(2);
    _coverTarget = rule(3);
    _colorInquiry = rule(4);
    // An empty set stands for all cards. BuildRoom then writes out every face, so a full list is
    // read back as the empty set, and a shorter one is kept as a real choice.
    _chosenCards.clear();
    if (_godfatherRules && room.IntList2.size() < std::size(FinalCartFaces))
        _chosenCards.insert(room.IntList2.begin(), room.IntList2.end());
}

void RoomMakerMafia::OnHidden() {
    _listOpen = false;
    _editor.Hide();
    emit changed();
}

void RoomMakerMafia::Refresh() {
    std::vector<ScenarioRow> scenarios;
    for (const MafiaSenarioData& senario : _scenarios.All()) {
        // The position is the number of rows so far: 0, 1, 2. The selected row is found by
        // address, so the loop has to use a reference; a copy would never match, and comparing
        // names could mark two rows if names repeat.
        scenarios.push_back({static_cast<int>(scenarios.size()), senario.Name, Numbers(senario.Rolls),
                             &senario == _scenarios.SelectedSenario(), ScenarioList::IsBuiltIn(senario.Name.Str())});
    }
    _scenarioRows.Assign(std::move(scenarios));

    std::vector<CardRow> cards;
    for (const FinalCartFace& card : FinalCartFaces)
        cards.push_back({card.Number(), card.Name, card.Icon, _chosenCards.contains(card.Number())});
    _cardRows.Assign(std::move(cards));
    emit changed();
}

void RoomMakerMafia::Tell(const Outcome& outcome) {
    _client.TimerWindowseOpen(outcome.Text, outcome.Seconds);
}

QString RoomMakerMafia::SelectedSenarioName() const {
    const MafiaSenarioData* selected = _scenarios.SelectedSenario();
    return selected ? ToQt(selected->Name.Str()) : QString();
}

QList<int> RoomMakerMafia::SelectedRolls() const {
    const MafiaSenarioData* selected = _scenarios.SelectedSenario();
    return selected ? Numbers(selected->Rolls) : QList<int>();
}

int RoomMakerMafia::OwnLevel() const {
    return _client.SathShoterFull(MafiaTypeKey);
}

// Neither row list depends on the level, so the signal is enough and Refresh isn't needed.
void RoomMakerMafia::SetLevel(int position) {
    _form.SetLevelPosition(position);
    emit changed();
}

void RoomMakerMafia::ActiveScrollSelectSenario() {
    _listOpen = true;
    emit changed();
}

void RoomMakerMafia::ActiveScrollSelectRolls() {
    _editor.Show();
}

void RoomMakerMafia::ShowRollsOfSelected() {
    if (const MafiaSenarioData* selected = _scenarios.SelectedSenario())
        ShowRoleList(_client, _roles, selected->Rolls, "این سناریو نقشی ندارد");
}

// The list closes when the name was found; with an unknown name it stays open and the selection is
// unchanged.
void RoomMakerMafia::SelectMafiaSenario(const QString& name) {
    if (_scenarios.SelectMafiaSenario(ToStd(name))) _listOpen = false;
    Refresh();
}

// Nothing is told when the deletion worked or when no scenario has that name.
void RoomMakerMafia::DeleteSenario(const QString& name) {
    if (const std::optional<Outcome> refusal = _scenarios.DeleteSenario(ToStd(name))) Tell(*refusal);
    Refresh();
}

void RoomMakerMafia::ToggleCard(int card) {
    // erase returns how many entries it removed, so 0 means the card wasn't chosen yet. With {3},
    // toggling 5 gives {3, 5}, and toggling 3 gives the empty set, which counts as all cards.
    if (_chosenCards.erase(card) == 0) _chosenCards.insert(card);
    Refresh();
}

void RoomMakerMafia::OnExportScenarioClicked() {
    if (_scenarios.All().empty()) return Tell({"هیچ سناریویی برای ذخیره وجود ندارد"});
    _files.PickSavePath("MyScenarios.scenariolist", [this](const std::optional<std::filesystem::path>& file) {
        Tell(file ? _scenarios.Export(*file) : Outcome{"ذخیره لغو شد", CancelSeconds});
    });
}

void RoomMakerMafia::OnImportScenarioClicked() {
    // Import replaces the whole list and selects its first entry, so the rows have to be rebuilt
    // afterwards. A missing path is reported as a cancelled import.
    _files.PickFile("بارگذاری سناریوها", {}, [this](const std::optional<std::filesystem::path>& file) {
        Tell(file ? _scenarios.Import(*file) : Outcome{"بارگذاری لغو شد", CancelSeconds});
        Refresh();
    });
}

Net_primaryRoom RoomMakerMafia::BuildRoom(const MafiaSenarioData& senario) const {
    Net_primaryRoom room = _form.BuildRoom(OwnLevel());
    room.Mode = Mode;
    room.Roomid = roomidrand;
    room.GroupName = ToStd(_groupName);
    room.MafiaSenario = senario;
    // One seat per role plus the moderator seats: a scenario of 10 roles gives a capacity of 12.
    room.PlayerGameCapacity = static_cast<int>(senario.Rolls.size()) + ModeratorSeats;
    room.numdast = numdast;
    room.privateset = _isPrivate;
    room.chatset = _hasChat;
    room.voiceset = _hasVoice;
    room.boolian = _godfatherRules;
    room.duel = _duelMode;
    // The positions are part of the record: TakeOver reads indexes 1 to 4 back by number, so
    // entries can't be reordered here alone.
    room.BoolianList = {_godfatherRules, _namaiandehRules, _capoRules, _coverTarget, _colorInquiry};
    for (const FinalCartFace& card : FinalCartFaces) {
        // Without the godfather rules the list stays empty. With them, an empty choice sends every
        // face, while a choice of two sends just those two, in the order of FinalCartFaces.
        if (_godfatherRules && (_chosenCards.empty() || _chosenCards.contains(card.Number())))
            room.IntList2.push_back(card.Number());
    }
    return room;
}

void RoomMakerMafia::sendformake() {
    _scenarios.SaveGroupName(ToStd(_groupName));
    const MafiaSenarioData* senario = _scenarios.SelectedSenario();
    // Returning before Hide keeps the panel open so that a scenario can still be chosen. The group
    // name has been saved by then either way.
    if (!senario) return Tell({"Please Select Senario"});
    Hide();
    // The pointer leads into the scenario list, so nothing between the lookup and this call may
    // change that list.
    _client.RoomBrowser().SubmitRoom(BuildRoom(*senario));
    // The limit is inclusive: a total level of 999 still gets the hint, 1000 doesn't.
    if (_client.TotalLevel() <= HighestBeginnerLevel) {
        Tell(
            {"برای تست بازی در جایگاه ناظر بشینید و با کلیک بر روی بشین ربات اضافه کنید بعد دکمه شمشیر بعد دکمه پلی بزنید",
             HintSeconds});
    }
}

}  // namespace pelmix::mafia
