#pragma once

namespace tessolan {

// Marks the one Tessolan of the user's session: two players keying one game would each
// decide on pictures the other's keys have already changed.
inline constexpr const char* InstanceMutexName = "Local\\Tessolan-one-player-per-session";

// Brings the main window of the Tessolan that runs already to the front, restored if it is
// minimised. Nothing happens when no such window appears within a few seconds.
void BringRunningInstanceToFront();

} // namespace tessolan
