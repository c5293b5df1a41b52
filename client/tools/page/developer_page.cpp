/*
 * Backs the developer's page: it owns the sample components, passes the view's calls on to them
 * and brings results back as one output line or as pictures. Text results go through Report, where
 * a new line replaces the last. Translation and download finish later, through a signal, after the
 * calling method has returned. Camera photos are cut to a square and written to the file that the
 * Tarnel picture samples read.
 */
#include "client/tools/page/developer_page.h"

#include <QFutureWatcher>
#include <QNetworkReply>

#include "client/core/client_code.h"
#include "client/core/game_hand_off.h"
#include "client/core/page_stack.h"
#include "client/tools/camera/texture_tools.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/qt_text.h"

namespace pelmix {

using namespace Texture2DExtensions;

// `_settings` is declared before the members built from it and has to stay there. PhotoFile() can
// be called this early because it needs only the base class's `_client`.
DeveloperPage::DeveloperPage(ClientCode& client, DeveloperSettings settings)
    : ClientScreen(client, "Developer", ViewUrl("Pelmix.Tools", "DeveloperView")),
      _settings(std::move(settings)),
      _translator(_settings.TranslateUrl),
      _demo(_settings.DemoPassword, PhotoFile()),
      _camera(client, _settings.CameraFile.empty() ? MakeDeviceCamera() : MakeFileCamera(_settings.CameraFile)),
      _search(client.GetClock(), client.GetExecutor()) {
    client.AddPage(*this);
    connect(&_demo, &demo::reported, this, &DeveloperPage::Report);
    connect(&_camera, &videoChat::photoTaken, this, &DeveloperPage::KeepPhoto);
}

QString DeveloperPage::DataFolder() const {
    return ToQt(_client.Config.DataPath.string());
}

std::filesystem::path DeveloperPage::PhotoFile() const {
    return _client.Config.DataPath / "CameraPhoto.png";
}

void DeveloperPage::OnHidden() {
    _search.Reset();
    // The page therefore comes back with its frame samples switched off.
    SetEveryFrame(false);
}

void DeveloperPage::SetEveryFrame(bool on) {
    // Dropping the old subscription first means that switching on twice still leaves only one.
    _frames.reset();
    if (on) {
        _frames = _client.Frames().Subscribe([this](double) {
            // Silent until a downloaded picture has been encoded; from then on it logs a line on
            // each frame.
            if (!_bytephoto.isEmpty()) Report("leggggggggggggggg " + QString::number(_bytephoto.size()));
            emit frame();
        });
    }
    emit changed();
}

void DeveloperPage::Report(const QString& line) {
    Log::Info("{}", ToStd(line));
    _output = line;
    emit changed();
}

void DeveloperPage::Translate(const QString& text) {
    auto* answer = new QFutureWatcher<std::string>(this);
    // Connected before setFuture() so that the end of a fast answer is not missed.
    connect(answer, &QFutureWatcherBase::finished, this, [this, answer] {
        answer->deleteLater();
        try {
            // result() throws again what the translation threw, which turns a failure into an
            // output line.
            Report(ToQt(answer->result()));
        } catch (const std::exception& error) {
            Report(error.what());
        }
    });
    answer->setFuture(_translator.TranslateAsync({.Content = ToStd(text)}));
}

void DeveloperPage::DownloadTestPicture() {
    QNetworkReply* reply = _network.get(QNetworkRequest(QUrl(ToQt(_settings.TestPictureUrl))));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // The reply is still sending its signal, so it is deleted later; doing this before the
        // error check covers both ways out.
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) return Report(reply->errorString());
        _testPicture = QImage::fromData(reply->readAll());
        _bytephoto = EncodeTexture2D(_testPicture, PNG);
        emit picturesChanged();
    });
}

void DeveloperPage::KeepPhoto(const QImage& photo) {
    // The largest middle square: a photo of 160 by 120 gives a side of 120, starting at x = 20 and
    // y = 0.
    const int side = std::min(photo.width(), photo.height());
    _photo = GetTextureFromBounds(photo, (photo.width() - side) / 2, (photo.height() - side) / 2, side, side);
    emit picturesChanged();
    RunLogged([this] { WriteFileAtomically(PhotoFile(), EncodeTexture2D(_photo, PNG).toStdString()); }, "[Camera]");
}

void DeveloperPage::ShowPageStack() {
    Report(ToQt(_client.Pages().DebugShowPageStack()));
}

QStringList DeveloperPage::RoundChoices() const {
    QStringList labels;
    for (const GameDescriptor& game : _client.Games().Descriptors().All()) {
        if (!game.Form) continue;
        // A control that fills NumDast by other means than a choice does not count, and the search
        // moves on to the next game.
        const auto control = std::ranges::find_if(game.Form->Controls, [](const FormControl& control) {
            return control.Kind == ControlKind::Choice && control.Field == RoomField::NumDast;
        });
        if (control == game.Form->Controls.end()) continue;
        for (const FormChoice& choice : control->Choices) labels.append(ToQt(choice.Label));
        return labels;
    }
    return labels;
}

void DeveloperPage::Back() {
    _client.Back();
}

}  // namespace pelmix
