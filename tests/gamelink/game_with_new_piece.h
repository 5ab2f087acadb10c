#pragma once

#include <vector>

#include "tests/gamelink/board_picture.h"
#include "tests/gamelink/fake_window_system.h"

namespace tessolan {

// A game window showing the default board picture with the straight piece just entered, flat
// on row 0 from the spawn column: the player's best place for it is column 0.
struct TGameWithNewPiece {
    TGameWithNewPiece();

    // What the player sends this game for the piece: five steps left and the drop.
    std::vector<TSentKey> PlayedKeys() const;

    TBoardPicture Picture;
    TFakeWindowSystem WindowSystem;
};

} // namespace tessolan
