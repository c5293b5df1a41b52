// The first steps of changing one's picture: the content rules, the choice and the size limit. The editor does the
// rest.
#pragma once

#include <functional>

#include "client/core/popups/requests.h"

class QImage;

namespace pelmix {

class ClientCode;
class IFilePicker;

class AvatarPicker {
public:
    using Editor = std::function<void(const QImage& photo)>;

    AvatarPicker(ClientCode& client, IFilePicker& files, Editor editor)
        : _client(client), _files(files), _editor(std::move(editor)) {}

    /// From the user's files.
    void ProfilePiker();
    void ProfilePikerByCamera(const QImage& photo);

private:
    void ShowAvatarPolicyDialog(Callback onAccepted);
    void RefuseSize();

    ClientCode& _client;
    IFilePicker& _files;
    Editor _editor;
};

}  // namespace pelmix
