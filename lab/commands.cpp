/*
 * Carries out the lab's commands: rating a board, identifying its piece, choosing a move,
 * simulating games, racing, and listing option limits. The commands that need a board get it
 * through ReadBoard, which prints the parse error itself, so they only pass on the usage status.
 * Arguments are checked before any game is run, and a rejected one leaves output empty. RunDecide
 * and RunRace share the printing helpers at the top, which write mostly name=value fields.
 */
#include "lab/commands.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "lab/duration_text.h"
#include "lab/race.h"
#include "lab/race_options.h"
#include "lab/race_series.h"
#include "lab/simulation.h"
#include "player/board_text.h"
#include "player/mechanics.h"
#include "player/move_choice.h"
#include "player/turn.h"
#include "rules/pieces.h"

namespace tessolan {
namespace {

constexpr int UsageError = 2;

std::optional<TBoard> ReadBoard(std::istream& input, std::ostream& error)
{
    TBoardParse parse = ParseBoard(input);
    if (!parse.Board)
        error << "tessolan-lab: " << parse.Error << "\n";
    return parse.Board;
}

// The score of the board the move leaves behind, as the move choice rated it.
int ScoreOfMove(const TBoard& settled, int piece, int column, int rotation)
{
    // The drop is made in a copy, because the rating needs the board after the move while the
    // caller keeps the settled one.
    TBoard placed = settled;
    DropPiece(PieceShapes[piece][rotation], placed, column);
    return RateBoard(placed);
}

std::string MillisecondsText(TDuration time)
{
    return DurationText(time, std::chrono::milliseconds(1)) + " ms";
}

// Problems listed before the counts; the rest are only counted.
constexpr std::size_t ProblemsShown = 5;

void PrintRace(std::ostream& output, const TRaceSettings& settings, const TRaceResult& race)
{
    const TStandinOptions& game = settings.Game;
    output << "race: read-us=" << DurationText(settings.ReadCost, std::chrono::microseconds(1))
           << " timer-ms=" << DurationText(settings.TimerPeriod, std::chrono::milliseconds(1))
           << " key-us=" << DurationText(settings.KeyLatency, std::chrono::microseconds(1))
           << " call-us=" << DurationText(settings.CallCost, std::chrono::microseconds(1));
    // Without a transfer cost neither of these two fields appears, so a reader of this line must
    // go by field names, not positions.
    if (settings.TransferCost)
        output << " transfer-us=" << DurationText(*settings.TransferCost, std::chrono::microseconds(1))
               << " memory-read-us=" << DurationText(settings.MemoryReadCost, std::chrono::microseconds(1));
    // A game given no seed also prints seed=0, and an unset start delay prints as the default
    // worked out from these settings.
    output << " gravity=" << game.GravityMs
           << " gravity-clock=" << (game.GravityClock == TGravityClock::Steady ? "steady" : "piece")
           << " guard=" << TurnGuardName(settings.Guard) << " seed=" << game.Seed.value_or(0)
           << " pieces=" << game.PieceLimit
           << " start-delay=" << MillisecondsText(settings.StartDelay.value_or(DefaultStartDelay(settings))) << "\n";
    output << "race: linked at " << (race.LinkedAt ? MillisecondsText(*race.LinkedAt) : "never") << ", game over at "
           << MillisecondsText(race.GameOverAt) << "\n";
    output << "race: search ticks=" << race.SearchTicks << " play ticks=" << race.PlayTicks
           << " overran=" << race.OverrunTicks << " longest=" << MillisecondsText(race.LongestPlayTick)
           << " turns=" << race.Turns << " keys=" << race.KeysSent << " pixel reads=" << race.PixelReads
           << " transfers=" << race.Transfers << "\n";
    output << "race: looks transfer=" << race.Looks.Transfers << " pixel-by-pixel=" << race.Looks.PixelByPixel << "\n";
    const TLogCheck& check = race.Check;
    // Stops at the end of a shorter list; the counts printed below come from the whole check, not
    // just from the problems shown.
    for (std::size_t i = 0; i < check.Problems.size() && i < ProblemsShown; ++i)
        output << "problem: " << check.Problems[i] << "\n";
    output << FormatLogCounts(CountsOf(check)) << "\n";
}

// Names without their dashes.
template <typename TLimits>
void PrintLimits(std::ostream& output, std::string_view program, const TLimits& limits)
{
    output << program << ":";
    // A limit named "--pieces" prints as "pieces=MIN..MAX". Each name needs at least two
    // characters, since substr throws when its start lies past the end.
    for (const auto& limit : limits)
        output << " " << limit.Name.substr(2) << "=" << limit.Min << ".." << limit.Max;
    output << "\n";
}

// Leaves the line open, so that RunDecide can add the keys to it in automatic mode or end it at
// once.
void PrintMove(std::ostream& output, const TBoard& settled, int piece, int column, int rotation)
{
    output << "column=" << column << " rotation=" << rotation
           << " score=" << ScoreOfMove(settled, piece, column, rotation);
}

} // namespace

int RunRate(std::istream& input, std::ostream& output, std::ostream& error)
{
    const auto board = ReadBoard(input, error);
    if (!board)
        return UsageError;
    output << RateBoard(*board) << "\n";
    return 0;
}

int RunIdentify(std::istream& input, std::ostream& output, std::ostream& error)
{
    const auto board = ReadBoard(input, error);
    if (!board)
        return UsageError;
    output << IdentifyPiece(*board, SpawnColumn, 0) << "\n";
    return 0;
}

int RunDecide(const char* piece, std::istream& input, std::ostream& output, std::ostream& error)
{
    const bool automatic = std::strcmp(piece, "auto") == 0;
    const auto index = ParseSignedDigits<int>(piece);
    // The index is used later to pick from PieceShapes, so anything outside 0 to PieceCount - 1 is
    // turned away here, before any input is read.
    if (!automatic && (!index || *index < 0 || *index >= PieceCount)) {
        error << "tessolan-lab: decide takes a piece index 0 to 6 or 'auto', not '" << piece << "'\n";
        return UsageError;
    }
    auto board = ReadBoard(input, error);
    if (!board)
        return UsageError;

    // The index was checked only for a piece given by number, so this branch has to return on
    // every path before *index is read below.
    if (automatic) {
        const TTurnResult turn = DecideTurn(*board);
        // Having no move to make is an answer, not an error: it prints "none" and the status is
        // still 0.
        if (!turn.Played) {
            output << "none\n";
            return 0;
        }
        PrintMove(output, *board, turn.Piece, turn.Column, turn.Rotation);
        output << " keys=" << KeyNames(turn.Keys.View()) << "\n";
        return 0;
    }

    int column = 0, rotation = 0;
    // The search hands the chosen column and rotation back through its last two arguments; they
    // are meaningful only when it returns true.
    if (!FindBestMove(*board, *index, column, rotation)) {
        output << "none\n";
        return 0;
    }
    PrintMove(output, *board, *index, column, rotation);
    output << "\n";
    return 0;
}

int RunSimulate(int argc, char** argv, std::ostream& output, std::ostream& error)
{
    // Has no default, unlike the other options, so that a missing seed can be told from a given
    // one after the loop.
    std::optional<std::uint64_t> seed;
    int pieceLimit = 100000;
    bool bag = false;
    bool show = false;
    // Starts at 0 because argv holds only the command's own arguments; a program or command name
    // in front would be refused as an unknown option.
    for (int i = 0; i < argc; ++i) {
        const std::string_view option = argv[i];
        // An option that takes a value matches only when another argument follows. A trailing
        // "--seed" therefore ends in the last branch and is reported as not understood.
        const bool hasValue = i + 1 < argc;
        if (option == "--seed" && hasValue) {
            // Stepping i here consumes the value, so the loop does not read it as an option, and
            // argv[i] in the message below is the value. When an option is repeated, the last one
            // counts.
            seed = ParseDigits<std::uint64_t>(argv[++i]);
            if (!seed) {
                error << "tessolan-lab: --seed takes a whole number, not '" << argv[i] << "'\n";
                return UsageError;
            }
        } else if (option == "--pieces" && hasValue) {
            const auto limit = ParseSignedDigits<int>(argv[++i]);
            if (!limit || *limit < 0) {
                error << "tessolan-lab: --pieces takes a count of 0 or more, not '" << argv[i] << "'\n";
                return UsageError;
            }
            pieceLimit = *limit;
        } else if (option == "--bag") {
            bag = true;
        } else if (option == "--show") {
            show = true;
        } else {
            error << "tessolan-lab: simulate does not understand '" << option << "'\n";
            return UsageError;
        }
    }
    if (!seed) {
        error << "tessolan-lab: simulate needs --seed N\n";
        return UsageError;
    }

    const TSimulationResult result = Simulate(*seed, pieceLimit, bag);
    output << "pieces=" << result.Pieces << " lines=" << result.Lines << " over=" << (result.Over ? "yes" : "no")
           << "\n";
    if (show)
        output << FormatBoard(result.FinalBoard);
    return 0;
}

int RunRace(int argc, char** argv, std::ostream& output, std::ostream& error)
{
    const TParsedRace parsed = ParseRaceOptions(std::vector<std::string>(argv, argv + argc));
    if (parsed.Outcome == TParseOutcome::Help) {
        output << RaceUsage();
        return 0;
    }
    if (parsed.Outcome == TParseOutcome::Error) {
        error << "tessolan-lab: " << parsed.Error << "\n";
        return UsageError;
    }
    // A series returns before the log is opened, so it writes no log file. It prints one line for
    // each game and then the totals.
    if (parsed.TotalPieces) {
        const TRaceSeries series = RaceGameAfterGame(parsed.Settings, *parsed.TotalPieces, parsed.MaxGames);
        // The seed shown is the game's place in the series, counted from 1: the entry at index 0
        // prints seed=1.
        for (std::size_t game = 0; game < series.Games.size(); ++game)
            output << "race: seed=" << game + 1 << " " << FormatLogCounts(series.Games[game]) << "\n";
        output << "games=" << series.Games.size() << " " << FormatLogCounts(series.Total) << "\n";
        return 0;
    }
    std::ofstream log;
    // Opened before the race, so that a path that cannot be written is reported without running it
    // first. An existing file is emptied at this point.
    if (!parsed.LogPath.empty()) {
        log.open(parsed.LogPath, std::ios::trunc);
        if (!log.is_open()) {
            error << "tessolan-lab: cannot write the log file " << parsed.LogPath << "\n";
            return UsageError;
        }
    }
    const TRaceResult race = Race(parsed.Settings);
    // A failed open has already returned, so an open log here means just that a path was given.
    if (log.is_open())
        log << race.Log;
    PrintRace(output, parsed.Settings, race);
    return 0;
}

void RunLimits(std::ostream& output)
{
    PrintLimits(output, "standin", StandinOptionLimits());
    PrintLimits(output, "race", RaceOptionLimits());
}

} // namespace tessolan
