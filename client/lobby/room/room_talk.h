// Talking and sending stickers in the waiting room.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariant>
#include <string>
#include <vector>

namespace pelmix {

class ClientCode;
struct Net_Speack;
struct RoomRecord;

/// Joins the voice room of that name, unless the voice client is in it already; returns whether it had to.
bool EnsureVoiceRoom(ClientCode& client, const std::string& roomId);

/// For a sticker panel: a `name` and a `picture` for each sticker.
QVariantList StickerChoices();

class RoomTalk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList stickers READ Stickers CONSTANT)

public:
    /// `room` is the waiting room's cache.
    RoomTalk(ClientCode& client, const RoomRecord& room) : _client(client), _room(room) {}

    /// Follows a room update: joins the room's voice while the room is shown, and mutes a player who may not talk.
    void SetupVoiceConnection(bool isShown);

    QVariantList Stickers() const { return StickerChoices(); }
    Q_INVOKABLE void StartVoice();
    Q_INVOKABLE void EndVoice();
    Q_INVOKABLE void SendSticker(const QString& name);

private:
    bool IsKeptQuiet() const;
    Net_Speack Signal(const char* type, std::vector<std::string> receivers) const;

    ClientCode& _client;
    const RoomRecord& _room;
};

}  // namespace pelmix
