// The shooter lobby's panels as its screens place them: the text chat, the statistics widget, the region selector and
// the traffic overlay. Each only shows the Qt-free object beneath it and hands it what the player does.
#pragma once

#include <QColor>
#include <QStringList>

#include <functional>
#include <string>

#include "chat/service/client/lobby_chat.h"
#include "platform/ui/screen.h"
#include "shooter/net/lobby_statistics.h"

namespace pelmix {

class ZorvLobbyChatPanel : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool connected READ Connected NOTIFY changed)
    Q_PROPERTY(bool open READ Open NOTIFY changed)
    Q_PROPERTY(QString userIdText READ UserIdText NOTIFY changed)
    Q_PROPERTY(QString stateText READ StateText NOTIFY changed)
    Q_PROPERTY(bool showState READ ShowState NOTIFY changed)
    Q_PROPERTY(QString channelText READ ChannelText NOTIFY changed)
    Q_PROPERTY(QString currentChannelText READ CurrentChannelText NOTIFY changed)
    Q_PROPERTY(QStringList channels READ Channels NOTIFY changed)
    Q_PROPERTY(QString selected READ Selected NOTIFY changed)

public:
    ZorvLobbyChatPanel(Clock& clock, Executor& executor, chat::zv_LobbyChat& chat);

    bool Connected() const { return _chat.isConnected(); }
    bool Open() const { return _chat.isShow; }
    // English with a Persian name in it, read left to right.
    QString UserIdText() const { return "\u2066" + ToQt(_chat.UserIdText) + "\u2069"; }
    QString StateText() const { return ToQt(_chat.StateText); }
    bool ShowState() const { return _chat.ShowState; }
    QString ChannelText() const { return ToQt(_chat.ChannelText); }
    QString CurrentChannelText() const { return ToQt(_chat.CurrentChannelText); }
    QStringList Channels() const;
    QString Selected() const { return ToQt(_chat.selectedChannelName); }

    Q_INVOKABLE void send(const QString& text) { _chat.SendChatMessage(ToStd(text)); }
    Q_INVOKABLE void toggle() { _chat.SetShow(); }
    Q_INVOKABLE void showChannel(const QString& name) { _chat.ShowChannel(ToStd(name)); }
    // A private channel shows the friend's part of its name.
    Q_INVOKABLE QString tabTitle(const QString& name) const;

private:
    chat::zv_LobbyChat& _chat;
    Subscription _changes;
};

class ZorvLobbyStatistics : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool shown READ Shown NOTIFY changed)
    Q_PROPERTY(QString rooms READ Rooms NOTIFY changed)
    Q_PROPERTY(QString players READ Players NOTIFY changed)
    Q_PROPERTY(QString playing READ Playing NOTIFY changed)
    Q_PROPERTY(QString inLobby READ InLobby NOTIFY changed)
    Q_PROPERTY(QString ping READ Ping NOTIFY changed)
    Q_PROPERTY(double pingFill READ PingFill NOTIFY changed)
    Q_PROPERTY(QColor pingColor READ PingColor NOTIFY changed)

public:
    ZorvLobbyStatistics(Clock& clock, Executor& executor, shooter::zv_RealtimeStatistics& statistics);

    bool Shown() const { return _statistics.RootShown; }
    QString Rooms() const { return ToQt(_statistics.AllRoomText); }
    QString Players() const { return ToQt(_statistics.AllPlayerText); }
    QString Playing() const { return ToQt(_statistics.AllPlayerInRoomText); }
    QString InLobby() const { return ToQt(_statistics.AllPlayerInLobbyText); }
    QString Ping() const { return ToQt(_statistics.PingText); }
    double PingFill() const { return _statistics.PingFill; }
    QColor PingColor() const;

protected:
    void OnShown() override { _statistics.Enable(); }
    void OnHidden() override { _statistics.Disable(); }

private:
    shooter::zv_RealtimeStatistics& _statistics;
    Subscription _changes;
};

class ZorvRegionSelector : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList regions READ Regions NOTIFY changed)
    Q_PROPERTY(QString selected READ Selected NOTIFY changed)

public:
    // The lobby's confirmation window: it asks the text, and runs `onYes` on the player's yes.
    using Ask = std::function<void(const std::string& text, std::function<void()> onYes)>;

    ZorvRegionSelector(Clock& clock, Executor& executor, shooter::zv_RegionSelector& selector, Ask ask);

    QStringList Regions() const;
    QString Selected() const { return ToQt(_selector.Selected); }
    // Another region than the chosen one is asked about first, and chosen only on yes.
    Q_INVOKABLE void ChangeServerCloud(const QString& code);
    // What the list shows of a region code.
    Q_INVOKABLE QString title(const QString& code) const;

protected:
    // The list filled, the region saved under "preferredregion" selected.
    void OnShown() override { SetRegionDropdown(); }
    void SetRegionDropdown() { _selector.Load(); }

private:
    shooter::zv_RegionSelector& _selector;
    Ask _ask;
    Subscription _changes;
};

class ZorvNetworkStatsOverlay : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList lines READ Lines NOTIFY changed)
    Q_PROPERTY(bool full READ Full NOTIFY changed)

public:
    ZorvNetworkStatsOverlay(Clock& clock, Executor& executor, shooter::zv_RealtimeNetworkStats& stats);

    QStringList Lines() const;
    bool Full() const { return _stats.m_LogType == shooter::zv_RealtimeNetworkStats::LogType::Full; }
    Q_INVOKABLE void switchView();

private:
    shooter::zv_RealtimeNetworkStats& _stats;
    Subscription _changes;
};

}  // namespace pelmix
