#pragma once

#include <cstdint>
#include <vector>

#include "player/board.h"
#include "player/turn.h"

namespace tessolan::test {

// A game picture held as a board. Captured reads the board, Now what a read of a single
// cell sees afterwards, which differs when the game moves on during a capture.
class TFakeBoardSource final : public IBoardSource {
public:
    explicit TFakeBoardSource(const TBoard& board) : Captured(board), Now(board) {}

    bool CaptureBoard(TBoard& board) override
    {
        ++Captures;
        board = Captured;
        return Readable;
    }
    bool IsCellFilled(int column, int row) override { return Now(row, column) != 0; }

    TBoard Captured;
    TBoard Now;
    bool Readable = true;
    int Captures = 0;
};

// Records the keys; refuses them after AcceptLimit keys (never when negative).
class TFakeKeySink final : public IKeySink {
public:
    bool SendKey(std::uint8_t key) override
    {
        if (static_cast<int>(Keys.size()) == AcceptLimit)
            return false;
        Keys.push_back(key);
        return true;
    }
    bool ReadyForKeys() override { return Ready; }

    std::vector<std::uint8_t> Keys;
    int AcceptLimit = -1;
    bool Ready = true;
};

} // namespace tessolan::test
