#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rules/board.h"

namespace tessolan {

// The three kinds of line in the game's log, each written and read here alone:
//   piece=P keys=UP,LEFT,DOWN slot=S column=C row=R lines=L gravity=yes|no [keyrow=K] board=<230 x 0/1>
//   event NAME key=value ...
//   summary pieces=N lines=L over=yes|no

// A piece that came to rest.
struct TPieceLine {
    int Piece = 0;
    // The arrow keys it received, in order; none when it was left to gravity.
    std::vector<std::uint8_t> Keys;
    int Slot = 0;
    int Column = 0;
    int Row = 0;
    // The game's lines so far, those this landing cleared included.
    int Lines = 0;
    // Gravity moved the piece before its first key.
    bool GravityBeforeKeys = false;
    // The settled field the piece entered, row 0 first; written and read as 0 or 1.
    TBoard Field;
    // The row the piece stood on when its first key came; logs written before it was kept
    // lack it, as does a piece without keys.
    std::optional<int> KeyRow;

    bool operator==(const TPieceLine&) const = default;
};

struct TEventField {
    std::string Name;
    std::string Value;

    bool operator==(const TEventField&) const = default;
};

// Something the game did that is not a move of a piece. Names and values hold no spaces.
struct TEventLine {
    std::string Name;
    std::vector<TEventField> Fields;

    // The value of the first field of that name.
    std::optional<std::string_view> Field(std::string_view name) const;

    bool operator==(const TEventLine&) const = default;
};

// How the game ended.
struct TSummaryLine {
    int Pieces = 0;
    int Lines = 0;
    bool Over = false;

    bool operator==(const TSummaryLine&) const = default;
};

using TGameLogLine = std::variant<TPieceLine, TEventLine, TSummaryLine>;

// The line's text, without its end.
std::string FormatGameLogLine(const TGameLogLine& line);

// A line read up to its '\n', without the carriage return before it: the game writes its
// log the Windows way.
std::string_view WithoutLineEnd(std::string_view text);

// Nothing unless the text is a line exactly as FormatGameLogLine writes it, up to
// WithoutLineEnd.
std::optional<TGameLogLine> ParseGameLogLine(std::string_view text);

} // namespace tessolan
