/*
 * Runs the clan card from a local copy of one clan, out of which the list models and the property
 * maps are derived. ShowClan is the way in, both for opening a clan and for taking a newer state
 * of the one on show. The viewer's actions send a request through ShownClan and, where the card
 * need not wait, change the copy as well. Commit then raises Changed, and the subscription made in
 * the constructor runs Refresh. Notes stand apart from that path: the methods that change them
 * assign their rows themselves.
 */
#include "client/social/clan/clan_manager.h"

#include <QBuffer>
#include <algorithm>

#include "client/core/client_code.h"
#include "client/core/game_hand_off.h"
#include "client/core/image_uploader.h"
#include "client/core/profile_image_manager.h"
#include "client/social/picture_file.h"
#include "platform/log/log.h"

namespace pelmix {
namespace {

// What the server writes into a new clan.
constexpr char UnwrittenInfo[] = "Empety";
// A search of one character filters nothing; MemberRows compares against the length of the
// QString.
constexpr qsizetype ShortestSearch = 2;
constexpr Duration IranTimeOffset = 3h + 30min;
// The pause between the first and the second question about deleting the clan.
constexpr Duration SecondThoughts = 1s;
// In pixels. 512 itself is still accepted, as only a longer side is refused.
constexpr int LongestPictureSide = 512;
constexpr float RefusalSeconds = 10;
constexpr float GoneSeconds = 5;

// The string is used as a byte container: PNG data holds zero bytes, so its length has to travel
// with it.
std::string EncodePng(const QImage& picture) {
    QBuffer bytes;
    picture.save(&bytes, "PNG");
    return bytes.data().toStdString();
}

}  // namespace

ClanManager::ClanManager(ClientCode& client, IClanCache& hub, IFilePicker& files)
    : ClientScreen(client, "clan", ViewUrl("Pelmix.Social", "ClanView")),
      _clan{client, hub},
      _files(files),
      _changes(_clan.Changed.Subscribe([this] { Refresh(); })) {
    client.AddOverlay(*this);
    // The hub keeps a plain pointer to this card, which the destructor has to take back.
    hub.SetClanDetail(this);
}

ClanManager::~ClanManager() {
    _clan.Hub.SetClanDetail(nullptr);
}

void ClanManager::ShowClan(const Clan& clan) {
    if (clan.ID.empty() || clan.AdminList.empty()) return;
    // Reading front() relies on the check above. The same check guarantees that a shown clan has
    // an owner, since the owner is the first administrator.
    Log::Debug("ShowClan ClanID => {} AdminID {}", clan.ID.Str(), clan.AdminList.front());
    // The clan that the card shows comes again as the server holds it: the card stays on its tab and search.
    const bool again = ShownClanId() == clan.ID;
    // A closed card reports an empty ShownClanId and empty IDs were turned away above, so opening
    // a clan always takes this branch.
    if (!again) {
        // A deletion that was begun must not go on with another clan.
        ShownScope().Cancel();
        _tab = GameTimeList;
        // Its owner may have changed its picture since it was fetched, or set one after it was looked for in vain.
        _client.Avatars().ForceRedownload(clan.ID.Str());
    }
    // Has to be worked out before ClanData is replaced, because ShowsNotesOf compares the new clan
    // with the old copy.
    const bool sameNotes = again && ShowsNotesOf(clan);
    _clan.ClanData = clan;
    // Judged by the new lists, so it follows the assignment. A viewer who has lost his rights
    // would otherwise stay on a tab that Refresh has just emptied.
    if (_tab == AddQuestionList && !_clan.ViewerIsAdmin()) _tab = GameTimeList;

    // A note added meanwhile keeps its place at the top.
    if (!sameNotes) {
        std::vector<Note> notes;
        // Each note gets a new key here, even one that was on the card before.
        for (const GameTimeClass& gameTime : clan.GameTimes) notes.push_back(MakeNote(gameTime));
        _notes.Assign(std::move(notes));
    }
    Refresh();
    Show();
}

void ClanManager::ShowClanGone(const std::string& clanId, bool asked) {
    // Taken before Hide, as ShownClanId gives an empty string once the card is inactive. If
    // another clan is on show and nobody asked for this one, nothing happens at all.
    const bool shown = ShownClanId() == clanId;
    if (shown) Hide();
    if (shown || asked) _client.TimerWindowseOpen("این لابی دیگر وجود ندارد", GoneSeconds);
}

// Compares sender and text regardless of order: notes A, B on the card equal B, A from the server.
// Repeated notes count, so A, A differs from A. The time is left out, since AddGameTimeRow stamps
// it from the client's clock and the server's value may differ.
bool ClanManager::ShowsNotesOf(const Clan& clan) const {
    using Written = std::pair<std::string, std::string>;
    std::vector<Written> shown, held;
    for (const GameTimeClass& note : _clan.ClanData.GameTimes)
        shown.emplace_back(note.SenderName.Str(), note.Text.Str());
    for (const GameTimeClass& note : clan.GameTimes) held.emplace_back(note.SenderName.Str(), note.Text.Str());
    std::ranges::sort(shown);
    std::ranges::sort(held);
    return shown == held;
}

void ClanManager::OnHidden() {
    // With the ID gone, an answer to a question or a prompt still open no longer matches its clan,
    // and ShownClan drops it.
    _clan.ClanData = {};
    _search.clear();
    _notes.Clear();
    Refresh();
}

// Rebuilds what follows from ClanData, except the notes: rebuilding those would give them new keys
// and undo the placing of a new note at the top.
void ClanManager::Refresh() {
    _members.Assign(MemberRows());
    // Others get an empty list, so the requests do not reach their view.
    _requests.Assign(_clan.ViewerIsAdmin() ? RowsOf(_clan.ClanData.AddQuestionProfileList) : std::vector<Person>());
    emit changed();
}

QVariantMap ClanManager::Facts() const {
    const Clan& clan = _clan.ClanData;
    // The owner's ID comes from AdminList and his profile from ProfileList. If he is missing
    // there, the pointer is null, and the card gets a blank name and level 0.
    const Net_Profile* owner = _clan.GetProfileInList(_clan.OwnerId());
    return {{"id", ToQt(clan.ID)},
            {"name", ToQt(clan.Name)},
            {"info", clan.Info == UnwrittenInfo ? QString() : ToQt(clan.Info)},
            {"level", clan.ClanLevel},
            {"userCount", static_cast<int>(clan.ProfileList.size())},
            {"ownerId", ToQt(_clan.OwnerId())},
            {"ownerName", owner ? ToQt(owner->Name) : QString()},
            {"ownerLevel", owner ? LevelOf(*owner) : 0}};
}

QVariantMap ClanManager::Viewer() const {
    const bool isOwner = _clan.ViewerIsOwner();
    // An owner counts as inside even when ProfileList lacks him, so he is offered neither leaving
    // nor joining. Somebody on both the member and the request list counts as a member and is not
    // shown as waiting.
    const bool isInside = isOwner || _clan.ViewerIsMember();
    return {{"isOwner", isOwner},
            {"isAdmin", _clan.ViewerIsAdmin()},
            {"hasMemberMenu", ClanItem::HasMenu(_clan)},
            {"canLeave", isInside && !isOwner},
            {"canJoin", !isInside && !_clan.ViewerIsRequester()},
            {"isWaiting", !isInside && _clan.ViewerIsRequester()}};
}

int ClanManager::LevelOf(const Net_Profile& profile) const {
    const auto games = _client.Games().Descriptors().All();
    // The first game marked with StandingLevel decides; without such a game the level is 0.
    const auto standing = std::ranges::find_if(games, &GameDescriptor::StandingLevel);
    return standing == games.end() ? 0 : _client.SathShoterFull(standing->Key, &profile);
}

std::vector<ClanManager::Person> ClanManager::RowsOf(const std::vector<Net_Profile>& profiles) const {
    std::vector<Person> rows;
    for (const Net_Profile& profile : profiles) {
        // The viewer gets no row, so the list can be one shorter than the userCount in Facts. The
        // order of the profiles is kept, and MemberRows builds on that.
        if (profile.UserId == _client.MyId()) continue;
        rows.push_back({.UserId = profile.UserId,
                        .Name = profile.Name,
                        .Level = LevelOf(profile),
                        .IsAdmin = _clan.IsAdmin(profile.UserId),
                        .IsOwner = profile.UserId == _clan.OwnerId()});
    }
    return rows;
}

// Administrators come first, the later ones above the earlier ones.
std::vector<ClanManager::Person> ClanManager::MemberRows() const {
    std::vector<Person> rows = RowsOf(_clan.ClanData.ProfileList);
    // stable_partition returns the range of the others, whose start is the end of the
    // administrators, so only these are reversed. Rows 2, 3, 4 with administrators 2 and 4 become
    // 2, 4, 3 and then 4, 2, 3. "Later" means later in ProfileList, not in AdminList.
    std::reverse(rows.begin(), std::ranges::stable_partition(rows, &Person::IsAdmin).begin());
    if (_search.size() >= ShortestSearch)
        std::erase_if(rows,
                      [this](const Person& row) { return !ToQt(row.Name).contains(_search, Qt::CaseInsensitive); });
    return rows;
}

void ClanManager::ShowTab(Tab tab) {
    // A refused tab leaves the current one open.
    if (tab == AddQuestionList && !_clan.ViewerIsAdmin()) return;
    _tab = tab;
    emit changed();
}

void ClanManager::OnEditSearchInputField(const QString& text) {
    _search = text;
    // The filter is applied only while the rows are built, so a new search text needs a Refresh to
    // take effect.
    Refresh();
}

void ClanManager::OpenProfile(const QString& userId) {
    _client.ProfileViewOpen(ToStd(userId));
}

void ClanManager::AddToClan() {
    if (_clan.ViewerIsMember() || _clan.ViewerIsRequester()) return;
    _clan.Confirm("ارسال درخواست عضویت ؟", [this] {
        _clan.Send({.ActionType = ClanAction::AddUserToQuestionForAddToClan});
        // Makes ViewerIsRequester true at once, so that the card turns from joining to waiting
        // before the server's state arrives.
        _clan.ClanData.AddQuestionProfileList.push_back(_client.MyProfile);
        _clan.Commit();
    });
}

void ClanManager::RemoveInClan() {
    _clan.Confirm("خروج از لابی ؟", [this] {
        // One action covers both leaving and withdrawing a request, just as Drop clears both lists
        // in the copy.
        _clan.Send({.ActionType = ClanAction::RemoveUserFromAddQuestionAndUserList});
        // Drop also takes the viewer off AdminList, and Refresh does not move him off the requests
        // tab, so this comes first.
        if (_tab == AddQuestionList) _tab = GameTimeList;
        _clan.Drop(_client.MyId());
    });
}

ClanManager::Note ClanManager::MakeNote(const GameTimeClass& gameTime) {
    // The counter keeps keys apart even for notes with the same sender and text.
    return {.Key = ++_lastNoteKey, .Sender = "Send By => " + gameTime.SenderName, .Text = gameTime.Text};
}

void ClanManager::AddGameTime() {
    if (!_clan.ViewerIsAdmin()) return;
    // Only sends. The note gets onto the card through AddGameTimeRow.
    _clan.AskText("ساعت بازی اسم سناریو و اسم گاد بازی را وارد کنید", "", [this](const std::string& text) {
        _clan.Send({.Info = text, .ActionType = ClanAction::AddGameTime, .Name = _client.MyProfile.Name});
    });
}

void ClanManager::AddGameTimeRow(const std::string& senderName, const std::string& text) {
    // A closed card holds no clan that the note could be added to.
    if (!IsActive()) return;
    // The time is shifted to Iran's before it is stored: 18:30 UTC becomes 22:00.
    const GameTimeClass gameTime{
        .dateTime = _client.GetClock().UtcNow() + IranTimeOffset, .Text = text, .SenderName = senderName};
    _clan.ClanData.GameTimes.push_back(gameTime);
    _clan.Commit();

    // Works on the present rows, so the older notes keep their keys. The new one goes to the front
    // here but to the back of ClanData.GameTimes.
    std::vector<Note> notes = _notes.Rows();
    notes.insert(notes.begin(), MakeNote(gameTime));
    _notes.Assign(std::move(notes));
}

void ClanManager::RemoveGameTime(const QString& text) {
    if (!_clan.ViewerIsAdmin()) return;
    // A note is known by its text alone, so all notes with that text go, whoever sent them. The
    // generic parameter lets one test serve both GameTimeClass and Note.
    const auto isThatNote = [wanted = ToStd(text)](const auto& note) { return note.Text == wanted; };
    _clan.Send({.Info = ToStd(text), .ActionType = ClanAction::RemoveGameTime});
    std::erase_if(_clan.ClanData.GameTimes, isThatNote);
    _clan.Commit();

    std::vector<Note> notes = _notes.Rows();
    std::erase_if(notes, isThatNote);
    _notes.Assign(std::move(notes));
}

void ClanManager::EditName() {
    if (!_clan.ViewerIsOwner()) return;
    _clan.AskText("Change Clan Name ...", _clan.ClanData.Name, [this](const std::string& name) {
        _clan.Send({.ActionType = ClanAction::ChangeName, .Name = name});
        UpdateClanName(name);
    });
}

void ClanManager::EditInfo() {
    if (!_clan.ViewerIsOwner()) return;
    const std::string& current = _clan.ClanData.Info;
    // The placeholder is not offered for editing; the owner starts from an empty field.
    _clan.AskText("Change Clan Info ...", current == UnwrittenInfo ? "" : current, [this](const std::string& info) {
        _clan.Send({.Info = info, .ActionType = ClanAction::ChangeInfo});
        UpdateClanInfo(info);
    });
}

void ClanManager::UpdateClanName(const std::string& newName) {
    _clan.ClanData.Name = newName;
    // The name is written to the hub by its own call instead of Commit. No row depends on it, so
    // signalling the properties is enough.
    _clan.Hub.UpdateClanNameCache(_clan.ClanData.ID, newName);
    emit changed();
}

void ClanManager::UpdateClanInfo(const std::string& newInfo) {
    _clan.ClanData.Info = newInfo;
    _clan.Hub.UpdateClanInfoCache(_clan.ClanData.ID, newInfo);
    emit changed();
}

void ClanManager::ChangeAvatar() {
    if (!_clan.ViewerIsOwner()) return;
    const auto refuseSize = [this] {
        _client.TimerWindowseOpen("سایز طول و عرض عکس باید کمتر یا برابر با 512 باشد.", RefusalSeconds);
    };
    // The clan's ID is bound now, because the file is chosen later, when the card may show another
    // clan or none.
    PickPicture(_files, {.LongestSide = LongestPictureSide,
                         .Picked = std::bind_front(&ClanManager::UploadAvatar, this, _clan.ClanData.ID.Str()),
                         .TooLarge = refuseSize,
                         .CancelledLogLine = "عملیات لغو شد"});
}

void ClanManager::UploadAvatar(const std::string& clanId, const QImage& picture) {
    // A picture of 400 by 300 passes the limit of 512 and is refused here.
    if (picture.width() != picture.height()) return _client.TimerWindowseOpen("تصویر باید مربع باشد", RefusalSeconds);
    ImageUploader::Initialize(_client, *this)
        .SetUrl(MediaServerUrl(_client))
        .SetBytes(EncodePng(picture))
        .OnError([](const std::string& error) { Log::Warning("[ClanManager] {}", error); })
        .OnComplete([this, clanId](const std::string&) { _client.Avatars().ForceRedownload(clanId); })
        .Upload(clanId);
}

void ClanManager::ClanRemoverStart() {
    if (!_clan.ViewerIsOwner()) return;
    // The pause belongs to ShownScope, which ShowClan cancels when another clan takes the card.
    _clan.Confirm("از حذف کلن مطمعنی ؟",
                  [this] { ShownScope().After(SecondThoughts, [this] { ClanRemoverStart2(); }); });
}

void ClanManager::ClanRemoverStart2() {
    // Asked again, since the clan may have been handed over during the pause.
    if (!_clan.ViewerIsOwner()) return;
    _client.PlaySound("error");
    _clan.Confirm(" مجدد تایید کنید کلن حذف شود ؟", [this] {
        // Hide comes last: both calls before it read ClanData.ID, which OnHidden empties.
        _clan.Hub.ClanItemRemover(_clan.ClanData.ID);
        _clan.Send({.ActionType = ClanAction::ClanRemove});
        Hide();
    });
}

}  // namespace pelmix
