// The shooter's clan screens, in the game's English: the clan home (top clans, the search, the clan card), the
// creation, the invitations received, and the player's own clan with its members, join requests, invitation and
// settings. Every action is a command of the Qt-free clan client; what they show is the server's answer.
#pragma once

#include <QVariantList>
#include <QVariantMap>

#include "platform/async/timer.h"
#include "platform/ui/screen.h"
#include "shooter/accounts/clans.h"
#include "shooter/economy/economy.h"

namespace pelmix {

class ZorvClanScreens : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int page READ Page NOTIFY changed)
    Q_PROPERTY(int section READ Section NOTIFY changed)
    Q_PROPERTY(bool busy READ Busy NOTIFY changed)
    Q_PROPERTY(QString log READ Log NOTIFY changed)
    Q_PROPERTY(QVariantList topClans READ TopClans NOTIFY changed)
    Q_PROPERTY(QVariantMap card READ Card NOTIFY changed)
    Q_PROPERTY(QVariantList invitations READ Invitations NOTIFY changed)
    Q_PROPERTY(QStringList tagColors READ TagColors CONSTANT)
    Q_PROPERTY(QString price READ Price CONSTANT)
    Q_PROPERTY(int nameLimit READ NameLimit CONSTANT)
    Q_PROPERTY(int tagLimit READ TagLimit CONSTANT)
    Q_PROPERTY(QVariantMap clan READ Clan NOTIFY changed)
    Q_PROPERTY(QVariantList members READ Members NOTIFY changed)
    Q_PROPERTY(QVariantList requests READ Requests NOTIFY changed)

public:
    enum Views { Home = 0, Create = 1, InvitationsView = 2, PlayerClanView = 3 };
    Q_ENUM(Views)

    ZorvClanScreens(Clock& clock, Executor& executor, shooter::zv_DataBase& session,
                    const shooter::zv_EconomyCatalogue& catalogue, shooter::zv_ClanSettings settings);

    shooter::zv_ClanClient& Client() { return _client; }
    int Page() const { return _view; }
    int Section() const { return _section; }
    bool Busy() const { return _busy; }
    QString Log() const { return _log; }
    QVariantList TopClans() const;
    QVariantMap Card() const;
    QVariantList Invitations() const;
    QStringList TagColors() const;
    QString Price() const;
    int NameLimit() const { return static_cast<int>(_client.Settings().clanNameCharLimit); }
    int TagLimit() const { return static_cast<int>(_client.Settings().clanTagCharLimit); }
    QVariantMap Clan() const;
    QVariantList Members() const;
    QVariantList Requests() const;

    // Another account signs in, or none: the clans start again on their home, the forms empty.
    void ForgetAccount();
    // The player's clan when he has one, else the clan home.
    Q_INVOKABLE void initialize();
    Q_INVOKABLE void openView(int view);
    Q_INVOKABLE void openSection(int section);
    Q_INVOKABLE void search(const QString& name);
    Q_INVOKABLE void showClan(int index);
    Q_INVOKABLE void join();
    Q_INVOKABLE void requestJoin();
    Q_INVOKABLE void acceptInvitation(qint64 clanId);
    Q_INVOKABLE void denyInvitation(qint64 clanId);
    // The creation's fields checked, in the order the form lists them, before its price is asked: the first fault is
    // the log's, else `creationAsked` asks the price.
    Q_INVOKABLE void IntentCreation(const QString& name, const QString& tag, const QString& description);
    // The price accepted: the clan made and paid on the server.
    Q_INVOKABLE void create(const QString& name, const QString& tag, const QString& description, int color,
                            bool isPublic, bool allCanInvite);
    // The player joined, made or left a clan: his account's windows read it again.
    std::function<void()> ClanChanged;
    Q_INVOKABLE void kick(qint64 userId);
    // "promote", "demote" or "transfer".
    Q_INVOKABLE void changeRole(qint64 userId, const QString& change);
    Q_INVOKABLE void leave();
    Q_INVOKABLE void saveSettings(const QString& description, bool isPublic, bool allCanInvite, int color,
                                  const QString& tag);
    Q_INVOKABLE void answerRequest(qint64 userId, bool accept);
    Q_INVOKABLE void invite(const QString& nick);

signals:
    void creationAsked(const QString& question);
    // The clan was made: the form's name and description start empty again, its tag stays.
    void clanCreated();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    // Runs one command at a time; the log shows what failed, or `done` when it went through.
    void Run(Task<bool> command, QString done = {});
    Task<> Running(Task<bool> command, QString done);
    Task<bool> LoadHome();
    Task<bool> LoadPlayerClan();
    Task<bool> LoadRequests();
    Task<bool> JoinThenShow(int64_t clanId);
    // The clan shown is read again now and then: another player may have joined or left meanwhile, and a clanless
    // player's request may have been taken.
    void PollClan();
    Task<> Polling();

    // The top clans are asked for again after 15 s at the soonest, the invitations after 5 s.
    static constexpr Duration TopClansEvery = 15s;
    static constexpr Duration InvitationsEvery = 5s;
    // The player's clan and its members, while its member list, or a clanless player's home, is open.
    static constexpr Duration ClanEvery = 10s;

    Clock& _clock;
    shooter::zv_DataBase& _session;
    const shooter::zv_EconomyCatalogue& _catalogue;
    shooter::zv_ClanClient _client;
    int _view = Home;
    int _section = 0;
    bool _busy = false;
    QString _log;
    std::vector<shooter::zv_ClanInfo> _top;
    std::optional<Duration> _topAt, _invitationsAt;
    std::optional<shooter::zv_ClanInfo> _card;
    // The card's clan has been asked to take the player.
    bool _requested = false;
    std::vector<shooter::ClanRequestRow> _invitations;
    std::vector<shooter::ClanRequestRow> _requests;
    // A command asked for while the member list is being read waits for it.
    bool _polling = false;
    std::optional<std::pair<Task<bool>, QString>> _waiting;
    Timer _clanPoll;
    Scope _scope;
};

}  // namespace pelmix
