/*
 * Connects the lobby panels' Qt properties to the objects that hold their state. Each panel
 * subscribes to its object's Changed event and passes it on as the changed() signal, after which
 * QML reads the properties again. The getters convert the current values on each read and the
 * panels keep no copy, so the objects must outlive them.
 */
#include "shooter/lobby_panels/lobby_panels.h"

#include "shooter/core/game_texts.h"

namespace pelmix {
namespace {

// Keeps the order of the texts, and an empty vector gives an empty list.
QStringList ToQtList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list.push_back(ToQt(text));
    return list;
}

}  // namespace

ZorvLobbyChatPanel::ZorvLobbyChatPanel(Clock& clock, Executor& executor, chat::zv_LobbyChat& chat)
    : Screen(clock, executor, "shooterLobbyChat", ViewUrl("Pelmix.Shooter.Lobby", "LobbyChatPanel")),
      _chat(chat),
      _changes(chat.Changed.Subscribe([this] { emit changed(); })) {}

QStringList ZorvLobbyChatPanel::Channels() const {
    return ToQtList(_chat.Channels());
}

// Cuts at the first colon: a private "Ali:Dara" becomes "@Dara". Without a colon indexOf gives -1,
// so the cut starts at 0 and the whole name stays.
QString ZorvLobbyChatPanel::tabTitle(const QString& name) const {
    if (!_chat.IsPrivateChannel(ToStd(name))) return name;
    return "@" + name.mid(name.indexOf(u':') + 1);
}

ZorvLobbyStatistics::ZorvLobbyStatistics(Clock& clock, Executor& executor, shooter::zv_RealtimeStatistics& statistics)
    : Screen(clock, executor, "shooterLobbyStatistics", ViewUrl("Pelmix.Shooter.Lobby", "LobbyStatistics")),
      _statistics(statistics),
      _changes(statistics.Changed.Subscribe([this] { emit changed(); })) {}

// fromRgbF takes fractions, so full strength in PingTint is 1, not 255.
QColor ZorvLobbyStatistics::PingColor() const {
    const shooter::PingColor& tint = _statistics.PingTint;
    return QColor::fromRgbF(tint.r, tint.g, tint.b, tint.a);
}

ZorvRegionSelector::ZorvRegionSelector(Clock& clock, Executor& executor, shooter::zv_RegionSelector& selector, Ask ask)
    : Screen(clock, executor, "shooterRegions", ViewUrl("Pelmix.Shooter.Lobby", "RegionSelector")),
      _selector(selector),
      _ask(std::move(ask)),
      _changes(selector.Changed.Subscribe([this] { emit changed(); })) {}

QStringList ZorvRegionSelector::Regions() const {
    return ToQtList(_selector.Regions);
}

void ZorvRegionSelector::ChangeServerCloud(const QString& code) {
    // An empty code or the region already chosen ends here, without a question.
    if (code.isEmpty() || code == Selected()) return;
    // The answer may come after this call has returned, so the lambda keeps its own copy of the
    // code instead of the reference.
    _ask(std::string(shooter::zv_GameTexts::ChangeRegionAsk),
         [this, region = ToStd(code)] { _selector.Choose(region); });
}

// For display only: "eu" shows as "EU", but ChangeServerCloud needs the code as listed.
QString ZorvRegionSelector::title(const QString& code) const {
    return code == "local" ? QStringLiteral("سرورهای همین شبکه") : code.toUpper();
}

ZorvNetworkStatsOverlay::ZorvNetworkStatsOverlay(Clock& clock, Executor& executor,
                                                 shooter::zv_RealtimeNetworkStats& stats)
    : Screen(clock, executor, "shooterNetworkStats", ViewUrl("Pelmix.Shooter.Lobby", "NetworkStatsOverlay")),
      _stats(stats),
      _changes(stats.Changed.Subscribe([this] { emit changed(); })) {}

QStringList ZorvNetworkStatsOverlay::Lines() const {
    return ToQtList(_stats.Lines());
}

void ZorvNetworkStatsOverlay::switchView() {
    using LogType = shooter::zv_RealtimeNetworkStats::LogType;
    // Any view other than Full switches to Full.
    _stats.m_LogType = _stats.m_LogType == LogType::Full ? LogType::Resume : LogType::Full;
    // The view is set directly on the member, so the signal is sent here to have both the lines
    // and the full flag read again.
    emit changed();
}

}  // namespace pelmix
