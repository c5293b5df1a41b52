// The shooter's content with short matches, for the app tests that play one to its end.
#pragma once

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/text/strings.h"

namespace pelmix {

// The first mode that bots play (TDM, the room form's first) lasts 30 s, the shortest a round may be, and the
// summary counts 15.
inline std::filesystem::path ShortOfflineContent(const TemporaryFolder& folder) {
    const std::filesystem::path content = folder.Path() / "shooter";
    std::filesystem::copy(PELMIX_SHOOTER_CONTENT, content, std::filesystem::copy_options::recursive);
    std::string data = ReadFile(content / "GameData.json").value_or("");
    data = ReplaceAll(data, R"("GameGoalsOptions": [25, 50, 75, 100], "timeLimits": [300, 600, 900])",
                      R"("GameGoalsOptions": [25, 50, 75, 100], "timeLimits": [30, 300])");
    data =
        ReplaceAll(data, R"("afterMatchCountdown": 10,)", R"("afterMatchCountdown": 10, "matchEndReturnDelay": 15,)");
    WriteFileAtomically(content / "GameData.json", data);
    return content;
}

}  // namespace pelmix
