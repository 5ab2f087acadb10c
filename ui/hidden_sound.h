#pragma once

namespace tessolan {

// Starts the sound stored in the program (resource type 665, name 666) in the background,
// cutting off one still playing. Does nothing where the sound is missing or cannot play.
void PlayHiddenSound();

} // namespace tessolan
