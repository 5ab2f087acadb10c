#pragma once

#include <memory>

#include "gamelink/game_link.h"
#include "ui/shown_state.h"

namespace tessolan {

// Where tests that drive the program from outside see into the main window and upset it.
// The hooks are chosen when the program is linked: Tessolan.exe gets ones that do nothing
// (ui/no_test_hooks.cpp), the GUI tests' build of it those in tests/gui/test_hooks.cpp.
class ITestHooks {
public:
    virtual ~ITestHooks() = default;

    // What the main window shows now.
    virtual void Shown(const TShownState& state) = 0;
    // How the looks at the game's board have been read so far; after each search tick.
    virtual void Looks(const TLookCounts& looks) = 0;
    // Before each play tick's turn; a hook may throw, as the turn may.
    virtual void PlayTick() = 0;
};

// The hooks linked into the program; the form makes them once.
std::unique_ptr<ITestHooks> MakeTestHooks();

} // namespace tessolan
