#pragma once

namespace tessolan {

// Faults the stand-in commits on request, so a player can be watched beside a game that
// misbehaves. Pieces are counted as dealt, from 1; a piece number of 0 asks for nothing.
struct TFaultRequests {
    // The window stops answering for HangMs when the first key for this piece arrives.
    int HangAtPiece = 0;
    int HangMs = 0;
    // The window is minimised for MinimiseMs when this piece appears.
    int MinimiseAtPiece = 0;
    int MinimiseMs = 0;
    // The game ends at once when this piece appears, as if its user closed it.
    int CloseAtPiece = 0;
    // Another screen hides the board for PauseMs when this piece appears; the game stands still.
    int PauseAtPiece = 0;
    int PauseMs = 0;
};

// What the window is to do as a piece appears; durations of 0 mean not at all.
struct TAppearanceFaults {
    bool Close = false;
    int MinimiseMs = 0;
    int PauseMs = 0;
};

} // namespace tessolan
