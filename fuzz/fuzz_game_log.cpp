// Reads arbitrary text as a line of the stand-in's game log. The reader takes only lines
// exactly as the writer writes them, so whatever it accepts must be written back to the
// same text (less a carriage return at the end); aborts with both texts otherwise.
//
// Input: the line's text, without its newline.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "standin/game_log_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessolan;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<TGameLogLine> line = ParseGameLogLine(text);
    if (!line)
        return 0;
    std::string_view expected = text;
    if (expected.ends_with('\r'))
        expected.remove_suffix(1);
    const std::string written = FormatGameLogLine(*line);
    if (written != expected) {
        std::fprintf(stderr, "read:    %.*s\nwritten: %s\n", static_cast<int>(expected.size()), expected.data(),
                     written.c_str());
        std::abort();
    }
    return 0;
}
