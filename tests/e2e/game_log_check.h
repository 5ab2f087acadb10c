#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessolan {

// What a check of the stand-in's game log found.
struct TLogCheck {
    int Pieces = 0;          // piece lines read
    int SummaryPieces = -1;  // from the summary line, -1 when it is missing
    bool SummaryOver = false;
    std::vector<std::string> Problems;
};

// Checks a game played by the player against what the player decides: for every piece,
// the keys the game received are exactly the keys the player computes from the field the
// game held when the piece appeared, the piece came to rest where those keys put it, and
// gravity did not move it before the first key (it was not missed).
TLogCheck CheckGameLog(std::istream& log, bool floor);

} // namespace tessolan
