#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/clock.h"
#include "player/turn.h"
#include "rules/board.h"
#include "tests/base/fake_clock.h"

namespace tessolan::test {

// A game picture held as a board. The first capture reads Captured, each later one the next
// of Later (the last one again once they run out, Captured when there are none); a read of a
// single cell sees Now when set, else what the last capture read. They differ when the game
// moves on meanwhile. A capture that Later holds nothing for fails, after reading the picture
// the capture before it read. Each cell read takes ReadTime on Clock, and CellReads counts
// them. While not Readable nothing can be read.
class TFakeBoardSource final : public IBoardSource {
public:
    explicit TFakeBoardSource(const TBoard& board) : Captured(board), FShown(board) {}

    bool CaptureBoard(TBoard& board, TCaptureTimes& times) override
    {
        const std::size_t later = static_cast<std::size_t>(Captures);
        ++Captures;
        for (std::size_t row = 0; row < BoardRows; ++row) {
            times.RowStarts[row] = Clock.Time;
            Clock.Time += BoardColumns * ReadTime;
        }
        times.RowStarts[BoardRows] = Clock.Time;
        const std::optional<TBoard> shown =
            later == 0 || Later.empty() ? Captured : Later[std::min(later, Later.size()) - 1];
        board = shown.value_or(FShown);
        FShown = board;
        return Readable && shown.has_value();
    }
    std::optional<TDuration> LookAtCells(std::span<TCellRead> cells) override
    {
        TDuration lastRead = Clock.Time;
        for (TCellRead& cell : cells) {
            ++CellReads;
            lastRead = Clock.Time;
            Clock.Time += ReadTime;
            cell.Filled = Now.value_or(FShown).At(cell.Column, cell.Row) != 0;
        }
        return Readable ? std::optional(lastRead) : std::nullopt;
    }
    bool BoardShown() override
    {
        Clock.Time += ShownCheckTime;
        return Readable && Shown;
    }

    TBoard Captured;
    std::vector<std::optional<TBoard>> Later;
    std::optional<TBoard> Now;
    bool Readable = true;
    // Nothing lies over the board when it is looked at after the reads of single cells, which
    // takes ShownCheckTime.
    bool Shown = true;
    TDuration ShownCheckTime{};
    int Captures = 0;
    int CellReads = 0;
    TFakeClock Clock;
    TDuration ReadTime = std::chrono::milliseconds(1);

private:
    TBoard FShown;
};

// Records the keys; refuses them after AcceptLimit keys (never when negative). Offers counts
// every key offered, refused ones too. The game has InFlight keys of earlier turns still to
// handle; the keys sent here it handles at once, unless it is Busy.
class TFakeKeySink final : public IKeySink {
public:
    bool SendKey(std::uint8_t key) override
    {
        ++Offers;
        if (static_cast<int>(Keys.size()) == AcceptLimit)
            return false;
        Keys.push_back(key);
        InFlight += Busy ? 1 : 0;
        return true;
    }
    int KeysInFlight() override { return InFlight; }
    int WaitForKeys(TDuration) override
    {
        ++Waits;
        return InFlight;
    }
    std::optional<TDuration> KeysHandledAt() override { return InFlight == 0 ? HandledAt : std::nullopt; }
    TDuration CallCost() override { return Cost; }

    std::vector<std::uint8_t> Keys;
    int Offers = 0;
    int AcceptLimit = -1;
    int InFlight = 0;
    bool Busy = false;
    int Waits = 0;
    // When the game was last found to have handled all its keys, and what a call costs.
    std::optional<TDuration> HandledAt;
    TDuration Cost{};
};

} // namespace tessolan::test
