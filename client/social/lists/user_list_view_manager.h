// The best players of one game: of the week, of the month and of all time.
#pragma once

#include "client/core/client_screen.h"
#include "platform/ui/list_model.h"
#include "protocol/profile_records.h"

namespace pelmix {

class UserListViewManager : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString gameName MEMBER _gameName NOTIFY changed)
    Q_PROPERTY(QString gameIcon MEMBER _gameIcon NOTIFY changed)
    /// Of the list on screen, which a tab's press changes only once the answer is there.
    Q_PROPERTY(Period period MEMBER _shownPeriod NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)

public:
    /// The values of Net_BestGamer::type.
    enum Period { Full, Month, Week };
    Q_ENUM(Period)

    explicit UserListViewManager(ClientCode& client);

    void ShowBestUserList(const Net_BestGamer& bestGamerData);

    Q_INVOKABLE void GetWeekBestGamer() { Ask(Week); }
    Q_INVOKABLE void GetMonthBestGamer() { Ask(Month); }
    Q_INVOKABLE void GetFullBestGamer() { Ask(Full); }
    Q_INVOKABLE void OpenProfile(const QString& userId);

private:
    struct BestGamer {
        int Rank = 0;
        std::string UserId;
        std::string Name;
        int Sath = 0;
        bool IsMe = false;
    };

    KeyedListModel* Players() { return &_players; }
    void Ask(Period period);

    int _gameIndex = 0;
    int _askedPeriod = Full;
    Period _shownPeriod = Full;
    QString _gameName;
    QString _gameIcon;
    ListModel<BestGamer> _players{{"rank", &BestGamer::Rank},
                                  {"userId", &BestGamer::UserId},
                                  {"name", &BestGamer::Name},
                                  {"level", &BestGamer::Sath},
                                  {"isMe", &BestGamer::IsMe}};
};

}  // namespace pelmix
