/*
 * Sends media up and down in pieces through the server core. An upload is announced with its
 * number of chunks and total length, then filled chunk by chunk until an acknowledgement names the
 * stored file; a download is requested by that name and comes back as a beginning and a row of
 * chunks. Lengths count base64 text, four characters for three bytes. The last test covers media
 * sent inside a message instead.
 */
#include <gmock/gmock.h>

#include "chat/service/server/tests/server_bed.h"
#include "platform/crypto/crypto.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

using testing::IsEmpty;

struct Media : testing::Test, ServerBed {
    // The small limit lets a test exceed it cheaply. The answers to the login are removed, since
    // one test counts the whole inbox.
    Media() : ServerBed({.MaxMediaBytes = 6400}) { A.Inbox.clear(); }

    void Begin(const std::string& ref, int chunks, int length) {
        A.Say(Packet_MediaUploadBegin{"a", ref, "image/png", MediaKind::Image, chunks, length});
    }
    // Storing takes steps on the loop, so it runs dry before the acknowledgements are taken. An
    // empty result means that the upload is still incomplete or no longer known.
    std::vector<Packet_MediaUploadAck> Chunk(const std::string& ref, int index, const std::string& data) {
        A.Say(Packet_MediaUploadChunk{ref, index, data});
        Loop.RunUntilIdle();
        return A.Take<Packet_MediaUploadAck>();
    }

    BedPeer& A = LogIn("a");
};

TEST_F(Media, JoinsChunksInAnyOrderAndStoresAFileOnce) {
    // The same upload runs twice under the same reference, which is free again once the first is
    // complete. The second finds the file already there.
    for (const bool second : {false, true}) {
        Begin("r", 2, 8);
        EXPECT_THAT(Chunk("r", 1, "ZGVm"), IsEmpty());
        const Packet_MediaUploadAck ack = Chunk("r", 0, "YWJj").at(0);
        // The id is the hash of the base64 text, while the file holds the decoded bytes, in a
        // folder named after the first two digits of the id.
        EXPECT_EQ(ack.MediaId, Sha256Hex("YWJjZGVm"));
        EXPECT_EQ(ack.AlreadyExisted, second);
        EXPECT_EQ(ReadFile(Folder / "VantoChatMedia" / ack.MediaId.substr(0, 2) / ack.MediaId), "abcdef");
    }
}

TEST_F(Media, RefusesOrForgetsUploadsThatAreWrong) {
    Begin("huge", 9, 6401);
    EXPECT_EQ(A.Take<Packet_ServerNotice>().size(), 1u);
    EXPECT_EQ(A.Take<Packet_MediaUploadAck>().at(0).MediaId, "");

    // Four characters arrive where eight were announced: an empty id reports the failure.
    Begin("short", 1, 8);
    EXPECT_EQ(Chunk("short", 0, "YWJj").at(0).MediaId, "");

    // The first chunk already holds all the announced text and the others are empty. Such an
    // upload gets no answer at all, not even an empty id.
    Begin("crumbs", 3, 4);
    for (int index = 0; index < 3; ++index) EXPECT_THAT(Chunk("crumbs", index, index ? "" : "YWJj"), IsEmpty());

    Begin("idle", 1, 4);
    Loop.Advance(101s);
    EXPECT_THAT(Chunk("idle", 0, "YWJj"), IsEmpty());
    EXPECT_EQ(Loop.WaitingTimers(), 0u) << "an idle server sleeps";

    // Begins 257 uploads, a millisecond apart so that each has its own age. The last one pushes
    // out the oldest, "0", while "1" can still be finished.
    for (int n = 0; n <= 256; ++n, Loop.Advance(1ms)) Begin(std::to_string(n), 1, 4);
    EXPECT_THAT(Chunk("0", 0, "YWJj"), IsEmpty());
    EXPECT_EQ(Chunk("1", 0, "YWJj").size(), 1u);
}

TEST_F(Media, ADownloadWaitsForAFullConnectionWhileOthersGoOn) {
    // A chunk carries 768 characters, made from 576 bytes. The three extra bytes add four
    // characters and so a last, short chunk: 151 in all.
    const std::string file = ToBase64(SecureRandomBytes(576 * 150 + 3));
    const std::string id = Core.StoreBlob(file, "image/png");
    BedPeer& b = LogIn("b");
    for (BedPeer* user : {&A, &A, &b}) user->Say(Packet_MediaRequest{user->UserId, id});

    std::string received;
    for (int round = 0; round < 5; ++round) {
        Loop.Advance(1s);
        // This user never takes anything, so its backlog stays at 96 packets and sending to it
        // pauses, while the other user empties the inbox each round and receives the whole file.
        EXPECT_EQ(A.Inbox.size(), 96u);
        for (const Packet_MediaDataChunk& chunk : b.Take<Packet_MediaDataChunk>()) received += chunk.Data;
    }
    EXPECT_EQ(received, file);
    EXPECT_EQ(b.Take<Packet_MediaDataBegin>().at(0).TotalChunks, 151);
    EXPECT_EQ(A.Take<Packet_MediaDataBegin>().size(), 1u) << "asked twice, sent once";
}

TEST_F(Media, AnIdIsNeverTakenForAPath) {
    WriteFileAtomically(Folder / "secret", "secret");
    // The first id would lead out of the media folder and the second names the file directly. The
    // third has the form of a real id but belongs to no file.
    for (const std::string& id : {std::string("../secret"), (Folder / "secret").string(), std::string(64, 'a')}) {
        A.Say(Packet_MediaRequest{"a", id});
        Loop.RunUntilIdle();
        EXPECT_FALSE(A.Take<Packet_MediaDataBegin>().at(0).Found) << id;
    }
}

TEST_F(Media, NeitherASendNorAnEditLeavesInlineDataInTheHistory) {
    // Each call sends or edits the same message, so its result builds on the one before. The page
    // must never show inline data, whatever was sent.
    const auto store = [&](ChatAction action, const std::string& mediaId, const std::string& data, int voiceMs = 1000) {
        A.Say(ChatMessage{.Id = 1,
                          .FromUserId = "a",
                          .ToUserId = "b",
                          .Media = MediaKind::Voice,
                          .MediaId = mediaId,
                          .MediaData = data,
                          .AudioDurationMs = voiceMs,
                          .Action = action});
        const ChatMessage stored = A.Page("b").Messages.at(0);
        EXPECT_EQ(stored.MediaData, "");
        return stored.MediaId.Str();
    };
    EXPECT_EQ(store(ChatAction::Send, "", "YWJj"), ComputeMediaId("YWJj"));
    EXPECT_EQ(store(ChatAction::Edit, "", "ZGVm"), ComputeMediaId("ZGVm"));
    // An id that comes with the message wins over its data, and an edit with neither keeps the id
    // that is stored.
    EXPECT_EQ(store(ChatAction::Edit, "given", "ZGVm"), "given");
    EXPECT_EQ(store(ChatAction::Edit, "", ""), "given");

    // Both edits go over a limit, 6404 characters against 6400 and a voice message one millisecond
    // over five minutes. Each brings a notice and leaves the message as it was.
    EXPECT_EQ(store(ChatAction::Edit, "large", std::string(6404, 'A')), "given");
    EXPECT_EQ(store(ChatAction::Edit, "long", "", 300'001), "given");
    EXPECT_EQ(A.Take<Packet_ServerNotice>().size(), 2u);
}

}  // namespace
}  // namespace pelmix::chat
