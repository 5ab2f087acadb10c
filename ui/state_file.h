#pragma once

#include <string>

#include "ui/shown_state.h"

namespace tessolan {

// The hook for tests that drive the program from outside: in a build with
// TESSOLAN_TEST_HOOKS, the main window's shown state is written to the file named by the
// environment variable TESSOLAN_STATE_FILE (a Windows path) whenever it changes, replacing
// the file whole. Otherwise, and without the variable, nothing is written.
class TStateFile {
public:
    TStateFile();

    void Write(const TShownState& state);

private:
    std::string FPath;
    std::string FWritten;
};

} // namespace tessolan
