// The seat widget: while it is visible, the speaking, cancel-request (laqv) and emoji marks of its user reach it.
// SeatAvatar.qml draws it; a table that wants another look binds to the same properties.
#pragma once

#include <QQuickItem>
#include <string>

namespace pelmix {

class ClientCode;

class ProfileManager : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId MEMBER _userId NOTIFY userIdChanged)
    Q_PROPERTY(bool speaking MEMBER _speak NOTIFY marksChanged)
    Q_PROPERTY(bool cancelRequested MEMBER _laqv NOTIFY marksChanged)
    /// The picture's address, or empty.
    Q_PROPERTY(QString emoji MEMBER _emoji NOTIFY marksChanged)

public:
    explicit ProfileManager(QQuickItem* parent = nullptr);
    ~ProfileManager() override;

    std::string UserID() const { return _userId.toStdString(); }
    void SetSpeak(bool on);
    void SetLaqv(bool on);
    void SetEmoji(const std::string& picture);
    Q_INVOKABLE void OpenProfile();

signals:
    void userIdChanged();
    void marksChanged();

protected:
    void componentComplete() override;

private:
    void Reset();
    void FollowVisibility();

    ClientCode* _client = nullptr;
    QString _userId;
    bool _speak = false;
    bool _laqv = false;
    QString _emoji;
};

}  // namespace pelmix
