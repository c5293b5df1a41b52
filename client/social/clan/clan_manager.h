// The clan card: one clan with its notes of planned games, its info, its members and its join requests.
#pragma once

#include "client/core/client_screen.h"
#include "client/social/clan/clan_item.h"
#include "client/social/clan/shown_clan.h"
#include "platform/ui/list_model.h"

class QImage;

namespace pelmix {

class IFilePicker;

// Stands between the hub and QML. The hub reaches it as IClanDetail to show a clan, add a note or
// report a clan gone; QML reads the properties and calls the invokable methods. The maps and the
// tab share one signal, so any change makes QML read all of them again.
class ClanManager : public ClientScreen, public IClanDetail {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantMap clan READ Facts NOTIFY changed)
    /// What the viewer is to the clan, and so which controls he gets.
    Q_PROPERTY(QVariantMap viewer READ Viewer NOTIFY changed)
    Q_PROPERTY(Tab tab MEMBER _tab NOTIFY changed)
    Q_PROPERTY(QString search MEMBER _search NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* notes READ Notes CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* members READ Members CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* requests READ Requests CONSTANT)

public:
    // AddQuestionList is for administrators only: ShowTab refuses it to others, and ShowClan
    // leaves it when the viewer loses his rights.
    enum Tab { GameTimeList, Info, UserList, AddQuestionList };
    Q_ENUM(Tab)

    ClanManager(ClientCode& client, IClanCache& hub, IFilePicker& files);
    ~ClanManager() override;

    void ShowClan(const Clan& clan) override;
    void AddGameTimeRow(const std::string& senderName, const std::string& text) override;
    // Empty while the card is closed, so that comparing it with a real ID then fails.
    std::string ShownClanId() const override { return IsActive() ? _clan.ClanData.ID.Str() : ""; }
    void ShowClanGone(const std::string& clanId, bool asked) override;

    Q_INVOKABLE void ShowTab(Tab tab);
    Q_INVOKABLE void OnEditSearchInputField(const QString& text);
    Q_INVOKABLE void OpenProfile(const QString& userId);

    // For anybody.
    Q_INVOKABLE void AddToClan();
    Q_INVOKABLE void RemoveInClan();

    // For administrators.
    Q_INVOKABLE void AddGameTime();
    // Takes the text because notes carry no ID that the server would know; Note::Key exists only
    // on the card.
    Q_INVOKABLE void RemoveGameTime(const QString& text);
    // The ClanItem is made for this one call and gone after it.
    Q_INVOKABLE void Accept(const QString& userId) { GetClanItem(userId).YesButton(); }
    Q_INVOKABLE void Reject(const QString& userId) { GetClanItem(userId).NoButton(); }
    Q_INVOKABLE void ShowMenuInUserList(const QString& userId) { GetClanItem(userId).ShowMenuInUserList(); }

    // For the owner.
    Q_INVOKABLE void EditName();
    Q_INVOKABLE void EditInfo();
    Q_INVOKABLE void ChangeAvatar();
    Q_INVOKABLE void ClanRemoverStart();

private:
    struct Note {
        int Key = 0;
        std::string Sender;
        std::string Text;
    };
    struct Person {
        std::string UserId;
        std::string Name;
        int Level = 0;
        bool IsAdmin = false;
        bool IsOwner = false;
    };
    // Gives members and requests the same roles, so that one kind of row can show either.
    struct People : ListModel<Person> {
        People()
            : ListModel{{"userId", &Person::UserId},
                        {"name", &Person::Name},
                        {"level", &Person::Level},
                        {"isAdmin", &Person::IsAdmin},
                        {"isOwner", &Person::IsOwner}} {}
    };

    QVariantMap Facts() const;
    QVariantMap Viewer() const;
    KeyedListModel* Notes() { return &_notes; }
    KeyedListModel* Members() { return &_members; }
    KeyedListModel* Requests() { return &_requests; }

    void OnHidden() override;
    void Refresh();
    // The item refers to _clan itself, not to a copy, so what it changes shows on the card.
    ClanItem GetClanItem(const QString& userId) { return {_clan, ToStd(userId)}; }
    Note MakeNote(const GameTimeClass& gameTime);
    bool ShowsNotesOf(const Clan& clan) const;
    /// In the game that stands for a player's level.
    int LevelOf(const Net_Profile& profile) const;
    /// Of everybody but the viewer.
    std::vector<Person> RowsOf(const std::vector<Net_Profile>& profiles) const;
    std::vector<Person> MemberRows() const;
    void UpdateClanName(const std::string& newName);
    void UpdateClanInfo(const std::string& newInfo);
    void UploadAvatar(const std::string& clanId, const QImage& picture);
    void ClanRemoverStart2();

    // Must be declared before _changes, which subscribes to its event while the card is being
    // constructed.
    ShownClan _clan;
    IFilePicker& _files;
    Tab _tab = GameTimeList;
    QString _search;
    // Not reset when another clan is shown, so a key is not used twice while the card lives.
    int _lastNoteKey = 0;
    ListModel<Note> _notes{{"key", &Note::Key}, {"sender", &Note::Sender}, {"note", &Note::Text}};
    People _members;
    People _requests;
    // Declared last: it is set up after the lists that Refresh fills, and ends before they are
    // destroyed.
    Subscription _changes;
};

}  // namespace pelmix
