// The place on screen that wants a user's picture from the avatar cache. UserAvatar.qml draws what it gets.
#pragma once

#include <QQuickItem>

#include "client/core/profile_image_manager.h"

namespace pelmix {

class AvatarTarget : public QQuickItem, private IAvatarTarget {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId MEMBER _userId NOTIFY userIdChanged)
    /// Null until the picture has arrived.
    Q_PROPERTY(QImage image MEMBER _image NOTIFY imageChanged)

public:
    explicit AvatarTarget(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
    ~AvatarTarget() override;

signals:
    void userIdChanged();
    void imageChanged();

protected:
    void componentComplete() override;

private:
    void ShowPicture(const QImage& picture) override;
    bool IsTargetVisible() const override;
    void Request();

    ProfileImageManager* _avatars = nullptr;
    QString _userId;
    QImage _image;
};

}  // namespace pelmix
