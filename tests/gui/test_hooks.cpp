// The test hooks of Tessolan-testhooks.exe, the build of the program the GUI tests drive.
#include "ui/test_hooks.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/number_text.h"

namespace tessolan {
namespace {

// The main window's shown state, and how its looks at the game were read, are written to the
// file named by the environment variable TESSOLAN_STATE_FILE (a Windows path) whenever they
// change, replacing the file whole. Without the variable nothing is written.
class TStateFile {
public:
    TStateFile()
    {
        if (const char* path = std::getenv("TESSOLAN_STATE_FILE"))
            FPath = path;
    }

    void Write(const TShownState& state)
    {
        FShown = FormatShownState(state);
        Write();
    }

    // looks-transfer=N and looks-pixel=N: the looks read in one transfer and pixel by pixel.
    void Write(const TLookCounts& looks)
    {
        FLooks = "looks-transfer=" + std::to_string(looks.Transfers) +
                 "\nlooks-pixel=" + std::to_string(looks.PixelByPixel) + "\n";
        Write();
    }

private:
    void Write()
    {
        if (FPath.empty())
            return;
        const std::string text = FShown + FLooks;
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

    std::string FPath;
    std::string FShown;
    std::string FLooks;
    std::string FWritten;
};

// Play ticks FIRST to FIRST + COUNT - 1 (counted from 1) throw, where the environment
// variable TESSOLAN_THROW_IN_PLAY_TICKS is "FIRST,COUNT"; for tests of the program's error
// handling.
class TInjectedFault {
public:
    TInjectedFault()
    {
        const char* ticks = std::getenv("TESSOLAN_THROW_IN_PLAY_TICKS");
        if (ticks == nullptr)
            return;
        const std::string_view text(ticks);
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            return;
        const std::optional<long> first = ParseDigits<long>(text.substr(0, comma));
        const std::optional<long> count = ParseDigits<long>(text.substr(comma + 1));
        if (first && count && *first >= 1) {
            FFirst = *first;
            FCount = *count;
        }
    }

    void PlayTick()
    {
        if (FCount == 0)
            return;
        ++FTick;
        if (FTick >= FFirst && FTick - FFirst < FCount)
            throw std::runtime_error("Injected fault in play tick " + std::to_string(FTick) + ".");
    }

private:
    long FTick = 0;
    long FFirst = 0;
    long FCount = 0;
};

class TGuiTestHooks final : public ITestHooks {
public:
    void Shown(const TShownState& state) override { FStateFile.Write(state); }
    void Looks(const TLookCounts& looks) override { FStateFile.Write(looks); }
    void PlayTick() override { FInjectedFault.PlayTick(); }

private:
    TStateFile FStateFile;
    TInjectedFault FInjectedFault;
};

} // namespace

std::unique_ptr<ITestHooks> MakeTestHooks()
{
    return std::make_unique<TGuiTestHooks>();
}

} // namespace tessolan
