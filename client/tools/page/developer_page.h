// The one page on which the developer's tools and sample components can be tried. Only `--developer` offers it.
#pragma once

#include <QNetworkAccessManager>

#include "client/tools/camera/video_chat.h"
#include "client/tools/developer_settings.h"
#include "client/tools/tarnel/tarnel_demo.h"
#include "client/tools/translation/translator.h"
#include "platform/async/event.h"
#include "platform/ui/search_script.h"

namespace pelmix {

class DeveloperPage : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString output MEMBER _output NOTIFY changed)
    Q_PROPERTY(QString dataFolder READ DataFolder CONSTANT)
    Q_PROPERTY(QImage photo MEMBER _photo NOTIFY picturesChanged)
    Q_PROPERTY(QImage testPicture MEMBER _testPicture NOTIFY picturesChanged)
    Q_PROPERTY(bool everyFrame READ RunsEveryFrame WRITE SetEveryFrame NOTIFY changed)
    Q_PROPERTY(pelmix::demo* tarnel READ Demo CONSTANT)
    Q_PROPERTY(pelmix::videoChat* camera READ Camera CONSTANT)
    Q_PROPERTY(pelmix::SearchScript* search READ Search CONSTANT)

public:
    DeveloperPage(ClientCode& client, DeveloperSettings settings);

    QString DataFolder() const;
    bool RunsEveryFrame() const { return _frames.has_value(); }
    /// While it is on, `frame` is raised for the samples that act on every frame.
    void SetEveryFrame(bool on);
    demo* Demo() { return &_demo; }
    videoChat* Camera() { return &_camera; }
    SearchScript* Search() { return &_search; }

    /// Logs the line and shows it at the foot of the page.
    Q_INVOKABLE void Report(const QString& line);
    /// From English into Persian.
    Q_INVOKABLE void Translate(const QString& text);
    Q_INVOKABLE void DownloadTestPicture();
    Q_INVOKABLE void ShowPageStack();
    Q_INVOKABLE void Back();
    /// The labels of the first listed game's form choice that fills `numdast`, as its round counter shows them; empty
    /// when no game's form names the positions of its round count.
    Q_INVOKABLE QStringList RoundChoices() const;

signals:
    void frame();
    void picturesChanged();

private:
    void OnHidden() override;
    /// Keeps the middle square, which the Tarnel picture samples then read from the data folder.
    void KeepPhoto(const QImage& photo);
    std::filesystem::path PhotoFile() const;

    DeveloperSettings _settings;
    GoogleTranslateApi::GoogleApi _translator;
    demo _demo;
    videoChat _camera;
    SearchScript _search;
    QString _output;
    QImage _photo;
    QImage _testPicture;
    QByteArray _bytephoto;  ///< The test picture as PNG.
    std::optional<Subscription> _frames;
    QNetworkAccessManager _network;
};

}  // namespace pelmix
