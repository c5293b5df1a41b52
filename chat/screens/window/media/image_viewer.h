// A message's picture at its full size, over the whole window.
#pragma once

#include "chat/screens/window/bubbles/bubble_media.h"

namespace pelmix::chat {

class ImageViewer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool open READ IsOpen NOTIFY changed)
    Q_PROPERTY(QImage picture MEMBER _picture NOTIFY changed)
    Q_PROPERTY(QSize pictureSize READ PictureSize NOTIFY changed)
    Q_PROPERTY(QString caption MEMBER _caption NOTIFY changed)

public:
    explicit ImageViewer(WindowContext& context);

    // A null picture is the closed state, so no separate flag has to be kept in step with it.
    bool IsOpen() const { return !_picture.isNull(); }
    QSize PictureSize() const { return _picture.size(); }

    // Closing clears the picture but leaves the caption, which the next request overwrites.
    Q_INVOKABLE void CloseFullImage() { Show({}); }

signals:
    void changed();

private:
    void ShowFullImage(const ChatMessage& message);
    void Show(QImage picture);

    WindowContext& _context;
    QImage _picture;
    QString _caption;
    // Declared last, so it is destroyed first, while the picture and caption its handler writes
    // still exist.
    Subscription _requests;
};

}  // namespace pelmix::chat
