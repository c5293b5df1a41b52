// The board that a player handed over from an app room sees when the match ends: his outcome, and every player and
// bot of the match with kills, deaths and score, the highest score first.
#pragma once

#include <string>
#include <vector>

#include "client/core/client_screen.h"
#include "platform/ui/list_model.h"

namespace pelmix {

struct MatchResultEntry {
    std::string Name;
    std::string UserId;  // The app user; empty for a bot or a player who came without one.
    int Team = 0;        // 1 or 2 in team modes, 0 in one-team modes or when unknown.
    int Kills = 0;
    int Deaths = 0;
    int Score = 0;
    bool IsLocal = false;
};

enum class MatchOutcome { Win, Lose, Draw };

// What the local player reads of the finished match.
struct FinishedMatch {
    std::vector<MatchResultEntry> Entries;
    bool OneTeam = false;
    int LocalTeam = 0;
    // The sides' scores; without a room there are none, and a team match is a draw.
    bool HasRoom = true;
    int Team1Score = 0;
    int Team2Score = 0;
    std::string Team1Name = "Team1", Team2Name = "Team2";
    std::string Team1Color = "#3d7bff", Team2Color = "#3fcf6e";
    // Everybody of the other side walked out of the match, and the room gave it to the rest.
    bool OthersLeft = false;
};

// In a one-team mode the one app user with the most kills wins, and a tie at the top or no kills at all is a draw;
// in a team mode the side with the higher room score wins. Whoever stayed when the others walked out wins.
MatchOutcome ResolveOutcome(const FinishedMatch& match);

class ZorvMatchResults : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(int outcome READ Outcome NOTIFY changed)
    Q_PROPERTY(bool oneTeam READ OneTeam NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* rows READ Rows CONSTANT)
    // The local player's row, which the board brings into view however low he ranks; -1 without one.
    Q_PROPERTY(int localRow READ LocalRow NOTIFY changed)

public:
    explicit ZorvMatchResults(ClientCode& client);

    // Shows the board of this match; nothing for a match without players or bots.
    void ShowMatch(const FinishedMatch& match);

    QString Title() const { return _title; }
    int Outcome() const { return static_cast<int>(_outcome); }
    bool OneTeam() const { return _oneTeam; }
    KeyedListModel* Rows() { return &_rows; }
    int LocalRow() const { return _localRow; }

private:
    struct Row {
        QString Key;
        int Rank = 0;
        QString Name;
        QString UserId;
        QString TeamName;
        QString TeamColor;
        int Kills = 0, Deaths = 0, Score = 0;
        bool IsLocal = false;
    };

    QString _title;
    MatchOutcome _outcome = MatchOutcome::Draw;
    bool _oneTeam = false;
    int _localRow = -1;
    ListModel<Row> _rows{{"key", &Row::Key},        {"rank", &Row::Rank},         {"name", &Row::Name},
                         {"userId", &Row::UserId},  {"teamName", &Row::TeamName}, {"teamColor", &Row::TeamColor},
                         {"kills", &Row::Kills},    {"deaths", &Row::Deaths},     {"score", &Row::Score},
                         {"isLocal", &Row::IsLocal}};
};

}  // namespace pelmix
