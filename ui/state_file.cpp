#include "ui/state_file.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>

namespace tessolan {

TStateFile::TStateFile()
{
#ifdef TESSOLAN_TEST_HOOKS
    if (const char* path = std::getenv("TESSOLAN_STATE_FILE"))
        FPath = path;
#endif
}

void TStateFile::Write(const TShownState& state)
{
    if (FPath.empty())
        return;
    const std::string text = FormatShownState(state);
    if (text == FWritten)
        return;
    // Written aside and moved over the file, so a reader never sees half of it.
    const std::string written = FPath + ".new";
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file)
            return;
    }
    if (MoveFileExA(written.c_str(), FPath.c_str(), MOVEFILE_REPLACE_EXISTING))
        FWritten = text;
}

} // namespace tessolan
