/*
 * Checks that pictures of a board parse into the right cells, that formatting gives the same text
 * back, and that a malformed picture is reported at its exact place. Most cases pad a few telling
 * rows with empty ones to reach the 23 the parser requires, then read the text through a string
 * stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "board_builder.h"
#include "player/board_text.h"

namespace tessolan {
namespace {

using test::BoardFromText;

std::string EmptyRows(int count)
{
    std::string text;
    for (int row = 0; row < count; ++row)
        text += "..........\n";
    return text;
}

TBoardParse Parse(const std::string& text)
{
    std::istringstream input(text);
    return ParseBoard(input);
}

TEST(ParseBoard, MalformedInputNamesTheLineAndColumn)
{
    const struct {
        const char* Name;
        std::string Text;
        const char* Message;
    } cases[] = {
        {"unknown character", EmptyRows(3) + "....x.....\n" + EmptyRows(19),
         "line 4, column 5: expected '.' or '#', found 'x'"},
        {"short line", EmptyRows(5) + ".........\n" + EmptyRows(17), "line 6: expected 10 characters, found 9"},
        {"too few rows", EmptyRows(1), "line 2: expected 23 rows, the input ends after 1"},
        {"too many rows", EmptyRows(24), "line 24: the board has only 23 rows"},
    };
    for (const auto& bad : cases) {
        const TBoardParse parse = Parse(bad.Text);
        EXPECT_FALSE(parse.Board) << bad.Name;
        EXPECT_EQ(parse.Error, bad.Message) << bad.Name;
    }
}

TEST(ParseBoard, ReadsRowZeroFirstAndFormatsWhatItParses)
{
    const std::string text = "#.........\n..##......\n" + EmptyRows(21);
    const TBoardParse parse = Parse(text);
    ASSERT_TRUE(parse.Board) << parse.Error;
    TBoard expected;
    expected.At(0, 0) = expected.At(2, 1) = expected.At(3, 1) = 1;
    EXPECT_EQ(*parse.Board, expected);
    EXPECT_EQ(FormatBoard(*parse.Board), text);

    // Carriage returns before the newlines must not count as an eleventh character.
    const TBoardParse windowsLines = Parse("#.........\r\n..##......\r\n" + EmptyRows(21));
    EXPECT_EQ(windowsLines.Board, parse.Board) << windowsLines.Error;
}

TEST(BoardFromText, DrawsTheBottomRowsAndRejectsAMalformedPicture)
{
    // Two drawn rows land on rows 21 and 22, the bottom of 23.
    TBoard expected;
    expected.At(0, 21) = expected.At(2, 22) = expected.At(3, 22) = 1;
    EXPECT_EQ(BoardFromText({"#.........", "..##......"}), expected);
    EXPECT_THROW(BoardFromText({"#........"}), std::invalid_argument);
}

} // namespace
} // namespace tessolan
