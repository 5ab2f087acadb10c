#include "lab/picture_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "standin/game.h"
#include "standin/standin_layout.h"
#include "standin/standin_options.h"
#include "standin/standin_picture.h"

namespace tessolan {

namespace {

constexpr int UsageError = 2;

constexpr const char* PictureUsage =
    "usage: tessolan-lab picture [stand-in options]\n"
    "Prints the stand-in's picture of an empty board as vorlax-standin.exe would show it with\n"
    "the same options (--cell-width, --board-left, --frame, --background, ...; see its --help):\n"
    "first 'client WIDTH HEIGHT', then 'cells LEFT TOP WIDTH HEIGHT' (the top-left cell of the\n"
    "board and each cell's size), then one line a rectangle, 'LEFT TOP WIDTH HEIGHT RRGGBB',\n"
    "each painted over those before it.\n";

std::string Hex(std::uint32_t color)
{
    // Six digits and the terminating null. Leading zeros are kept, so 0xFF80 becomes "00FF80".
    char text[7];
    std::snprintf(text, sizeof(text), "%06X", color);
    return text;
}

} // namespace

int RunPicture(int argc, char** argv, std::ostream& output, std::ostream& error)
{
    // argv starts at the first option here, as main has already dropped the program's name and the
    // command.
    const TParsedOptions parsed = ParseStandinOptions(std::vector<std::string>(argv, argv + argc));
    if (parsed.Outcome == TParseOutcome::Help) {
        output << PictureUsage;
        return 0;
    }
    if (parsed.Outcome == TParseOutcome::Error) {
        error << "tessolan-lab: " << parsed.Error << "\n" << PictureUsage;
        return UsageError;
    }
    const TStandinOptions& options = parsed.Options;
    const TStandinLayout layout = LayOut(options);
    output << "client " << layout.ClientWidth << " " << layout.ClientHeight << "\n";
    output << "cells " << layout.Board.Left << " " << layout.Board.Top << " " << layout.CellWidth << " "
           << layout.CellHeight << "\n";
    // A new game gives the empty board. Areas hold edges while the output gives sizes, so Left 10
    // and Right 34 print as a width of 24.
    for (const TPaint& paint : DescribePicture(layout, options, TGame(options.Floor), false))
        output << paint.Area.Left << " " << paint.Area.Top << " " << paint.Area.Right - paint.Area.Left << " "
               << paint.Area.Bottom - paint.Area.Top << " " << Hex(paint.Color) << "\n";
    return 0;
}

} // namespace tessolan
