/*
 * Decodes a message's media and writes it to a file named after the time and the id. Save takes
 * the base64 from the message or gets it through MediaService, SaveText decodes it and picks the
 * extension, and SaveBytes chooses the place: the pictures folder, a save dialog or the app's
 * folder. The lower steps give an empty optional on failure, which their callers turn into the
 * text for the user. onDone may run inside the call or later, when a download or the dialog ends.
 */
#include "chat/service/media/media_saver.h"

#include "chat/service/media/media_service.h"
#include "chat/service/voice/voice_stream.h"
#include "platform/files/file_picker.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"

namespace pelmix::chat {
namespace {

namespace fs = std::filesystem;

constexpr char SavingFailed[] = "ذخیره ناموفق بود";
constexpr std::size_t ShortIdLength = 6;

// The first whose key the MIME type holds.
constexpr std::pair<std::string_view, const char*> Extensions[] = {
    {"jpeg", ".jpg"}, {"jpg", ".jpg"}, {"png", ".png"}, {"ogg", ".ogg"}, {"wav", ".wav"}, {"mp3", ".mp3"},
};

// Turns an exception into an empty result, so that a failed write reaches the user as a message.
std::optional<fs::path> TryWrite(const fs::path& path, const std::string& bytes) {
    try {
        WriteFileAtomically(path, bytes);
        return path;
    } catch (const std::exception& error) {
        Log::Warning("[MediaSaver] {}", error.what());
        return std::nullopt;
    }
}

// An empty folder means there is no such place; joined all the same, it would give a path relative
// to the working directory.
std::optional<fs::path> WriteUnder(const fs::path& folder, const fs::path& name, const std::string& bytes) {
    return folder.empty() ? std::nullopt : TryWrite(folder / MediaSaver::RootFolder / name, bytes);
}

// What travels as "audio/ogg" is the chat's own stream, which no other player opens.
std::optional<std::string> AsOggFile(const std::string& bytes) {
    // An Ogg page starts with these four bytes, so a true Ogg file passes unchanged.
    if (bytes.starts_with("OggS")) return bytes;
    const auto stream = VoiceStream::Read(bytes);
    return stream && !stream->Packets.empty() ? std::optional(stream->ToOggFile()) : std::nullopt;
}

}  // namespace

MediaSaver::MediaSaver(MediaService& media, IFilePicker* picker, SaveFolders folders, const Clock& clock)
    : _media(media), _picker(picker), _folders(std::move(folders)), _clock(clock) {}

void MediaSaver::Save(const ChatMessage& message, Outcome onDone) {
    if (message.Media == MediaKind::None) return onDone(false, "چیزی برای ذخیره نیست.");
    if (!message.MediaData.empty()) return SaveText(message, message.MediaData, std::move(onDone));
    // The message is copied, because the download may end after the caller's own has gone.
    _media.Resolve(message.MediaId,
                   [this, message, onDone](const std::string& base64) { SaveText(message, base64, onDone); });
}

void MediaSaver::SaveText(const ChatMessage& message, const std::string& base64, Outcome onDone) {
    if (base64.empty()) return onDone(false, "فایل هنوز در دسترس نیست.");
    const bool isImage = message.Media == MediaKind::Image;
    const std::string extension = ExtensionFor(message.MediaMime, isImage);
    auto bytes = FromBase64(base64);
    // From here on, null stands for bad base64 as well as for a voice stream that cannot be read
    // or has no packets.
    if (bytes && extension == ".ogg") bytes = AsOggFile(*bytes);
    if (!bytes) return onDone(false, SavingFailed);

    // A picture with the id a1b2c3d4 becomes IMG, the local date, the local time and a1b2c3,
    // joined by underscores and followed by the extension.
    const std::string fileName =
        fmt::format("{}_{}_{}{}", isImage ? "IMG" : "VOICE", _clock.UtcNow().ToLocal().Format("%Y%m%d_%H%M%S"),
                    ShortId(message), extension);
    SaveBytes(std::move(*bytes), fileName, isImage, std::move(onDone));
}

void MediaSaver::SaveBytes(std::string bytes, const std::string& fileName, bool isImage, Outcome onDone) {
    if (isImage) {
        const bool saved = WriteUnder(_folders.Pictures, fileName, bytes).has_value();
        onDone(saved, saved ? "در گالری ذخیره شد" : SavingFailed);
    } else if (_picker) {
        Export(std::move(bytes), fileName, std::move(onDone));
    } else {
        const auto path = WriteToAppFolder(bytes, "Voices", fileName);
        onDone(path.has_value(), path ? "ذخیره شد: " + path->string() : SavingFailed);
    }
}

void MediaSaver::Export(std::string bytes, const std::string& fileName, Outcome onDone) {
    // Sets the flag and tests its old value in one step. A refused call leaves it set for the
    // dialog that is still open.
    if (std::exchange(_exportInFlight, true)) return onDone(false, "ذخیرهی قبلی هنوز باز است");
    _picker->PickSavePath(fileName, [this, bytes = std::move(bytes), onDone](const std::optional<fs::path>& path) {
        // Cleared before onDone runs, so that the handler may start the next save.
        _exportInFlight = false;
        if (!path) return onDone(false, "ذخیره لغو شد");
        const bool saved = TryWrite(*path, bytes).has_value();
        onDone(saved, saved ? "ویس ذخیره شد" : SavingFailed);
    });
}

std::optional<fs::path> MediaSaver::WriteToAppFolder(const std::string& bytes, const std::string& sub,
                                                     const std::string& fileName) const {
    return WriteUnder(_folders.AppData, fs::path(sub) / fileName, bytes);
}

std::optional<fs::path> MediaSaver::WriteToDownloads(const std::string& bytes, const std::string& sub,
                                                     const std::string& fileName) const {
    return WriteUnder(_folders.Downloads, fs::path(sub) / fileName, bytes);
}

// "image/png" gives .png, and "audio/ogg; codecs=opus" gives .ogg. A type that holds none of the
// keys, such as an empty one, gets .jpg for a picture and .wav for a voice.
std::string MediaSaver::ExtensionFor(const std::string& mime, bool isImage) {
    for (const auto& [key, extension] : Extensions) {
        if (Contains(mime, key)) return extension;
    }
    return isImage ? ".jpg" : ".wav";
}

// The media id goes into a file name only if it is all letters and digits; otherwise the message's
// number serves. "a1b2c3d4" gives "a1b2c3", and a shorter id stays whole.
std::string MediaSaver::ShortId(const ChatMessage& message) {
    return (IsPlainId(message.MediaId) ? message.MediaId.Str() : std::to_string(message.Id)).substr(0, ShortIdLength);
}

}  // namespace pelmix::chat
