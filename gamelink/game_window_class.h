#pragma once

namespace tessolan {

// The window class by which the game's main window is found; the stand-in game registers
// its window under the same name.
inline constexpr const char* GameWindowClass = "TfrmVorlax";

} // namespace tessolan
