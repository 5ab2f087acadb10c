#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/board.h"
#include "player/turn.h"

namespace tessolan::test {

// A game picture held as a board. The first capture reads Captured, each later one the next
// of Later (the last one again once they run out, Captured when there are none); Now is what a
// read of a single cell sees afterwards. They differ when the game moves on meanwhile.
class TFakeBoardSource final : public IBoardSource {
public:
    explicit TFakeBoardSource(const TBoard& board) : Captured(board), Now(board) {}

    bool CaptureBoard(TBoard& board) override
    {
        const std::size_t later = static_cast<std::size_t>(Captures);
        ++Captures;
        board = later == 0 || Later.empty() ? Captured : Later[std::min(later, Later.size()) - 1];
        return Readable;
    }
    bool IsCellFilled(int column, int row) override { return Now(row, column) != 0; }

    TBoard Captured;
    std::vector<TBoard> Later;
    TBoard Now;
    bool Readable = true;
    int Captures = 0;
};

// Records the keys; refuses them after AcceptLimit keys (never when negative). Offers counts
// every key offered, refused ones too.
class TFakeKeySink final : public IKeySink {
public:
    bool SendKey(std::uint8_t key) override
    {
        ++Offers;
        if (static_cast<int>(Keys.size()) == AcceptLimit)
            return false;
        Keys.push_back(key);
        return true;
    }
    bool ReadyForKeys() override { return Ready; }

    std::vector<std::uint8_t> Keys;
    int Offers = 0;
    int AcceptLimit = -1;
    bool Ready = true;
};

} // namespace tessolan::test
