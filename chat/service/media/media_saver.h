// Saves a message's picture to the gallery, or its voice to a place that the user picks.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/async/clock.h"
#include "protocol/chat_message.h"

namespace pelmix {
class IFilePicker;
}

namespace pelmix::chat {

class MediaService;

struct SaveFolders {
    // The gallery: the user's own folder of pictures.
    std::filesystem::path Pictures;
    std::filesystem::path Downloads;
    std::filesystem::path AppData;
};

// Main thread only.
class MediaSaver {
public:
    // Called exactly once, with a text to show.
    using Outcome = std::function<void(bool ok, const std::string& message)>;

    // The album, and the folder's name wherever else something is saved.
    static constexpr char RootFolder[] = "VantoChat";

    // Without a file picker, voice messages go to the app's own folder.
    MediaSaver(MediaService& media, IFilePicker* picker, SaveFolders folders, const Clock& clock);

    void Save(const ChatMessage& message, Outcome onDone);
    void SaveBytes(std::string bytes, const std::string& fileName, bool isImage, Outcome onDone);

    // Both give the file's path, or nothing after any failure.
    std::optional<std::filesystem::path> WriteToAppFolder(const std::string& bytes, const std::string& sub,
                                                          const std::string& fileName) const;
    std::optional<std::filesystem::path> WriteToDownloads(const std::string& bytes, const std::string& sub,
                                                          const std::string& fileName) const;

    static std::string ExtensionFor(const std::string& mime, bool isImage);
    static std::string ShortId(const ChatMessage& message);

private:
    void SaveText(const ChatMessage& message, const std::string& base64, Outcome onDone);
    void Export(std::string bytes, const std::string& fileName, Outcome onDone);

    MediaService& _media;
    IFilePicker* _picker;
    const SaveFolders _folders;
    const Clock& _clock;
    bool _exportInFlight = false;
};

}  // namespace pelmix::chat
