/*
 * Runs the music service until the stop signal. Run makes no stop call of its own: the service
 * ends when its local variable is destroyed as Run returns.
 */
#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "services/music/music_service.h"

namespace pelmix {
namespace {

class MusicRole final : public Role {
public:
    void Declare(CommandLine& settings) override {
        DeclareAddress(settings, _music.Bind, _music.Port);
        settings.Add("--data-dir", _music.Folder, "Where the tracks and the rooms' playlists are kept");
        settings.Add("--max-track-seconds", _music.Limits.MaxSeconds, "The longest track that is taken");
        settings.Add("--uploads-per-hour", _music.Limits.UploadsPerHour,
                     "How many files one user may upload in an hour");
        settings.Add("--bytes-per-day", _music.Limits.BytesPerDay, "How much one user may upload in a day");
        settings.AddSecret("music-secret", MusicSecretVariable, _music.Secret, "Signs the app server's music sessions");
    }

    void Run(const StopSignal& stop) override {
        // Checked before the service exists, so that without the secret nothing is announced.
        RequireSecret(_music.Secret, MusicSecretVariable);
        SystemClock clock;
        // With a single thread, the tasks given to this pool run one at a time. The clock and the
        // pool stand before the service that uses them, so they are destroyed after it.
        ThreadPool thread(1, "music rooms");
        const MusicService service(_music, clock, thread);
        AnnounceReady("music", service.Address());
        stop.Wait();
    }

private:
    MusicServiceSettings _music;
};

}  // namespace

std::unique_ptr<Role> MakeMusicRole() {
    return std::make_unique<MusicRole>();
}

}  // namespace pelmix
