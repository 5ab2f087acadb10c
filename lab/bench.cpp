/*
 * Times two things with Google Benchmark: the move search on boards taken from simulated games,
 * and whole simulated games. The BENCHMARK lines register both functions during static
 * initialisation, so RunBenchmarks names neither: it parses the options and runs what is
 * registered.
 */
#include "lab/bench.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "lab/simulation.h"
#include "player/move_choice.h"

namespace tessolan {
namespace {

struct TPosition {
    TBoard Board; // the settled stack
    int Piece;
};

// Positions met in real play: the settled stack and the new piece, every few pieces of
// a few simulated games, so the boards have the heights and holes the player produces.
std::vector<TPosition> RealisticPositions()
{
    std::vector<TPosition> positions;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        int turn = 0;
        Simulate(seed, 400, false, [&](const TBoard& settled, int piece) {
            // The count starts at 0 again for each seed, so each game gives its turns 0, 7, 14 and
            // so on.
            if (turn++ % 7 == 0)
                positions.push_back({settled, piece});
        });
    }
    return positions;
}

void FindBestMoveOnRealBoards(benchmark::State& state)
{
    // Collected before the timed loop, so that the simulations are not part of the measured time.
    const std::vector<TPosition> positions = RealisticPositions();
    std::size_t next = 0;
    for (auto _ : state) {
        const TPosition& position = positions[next];
        // Wraps to the first board after the last; this needs at least one position.
        next = (next + 1) % positions.size();
        int column = 0, rotation = 0;
        // Keeps the compiler from dropping a search whose answer is not used.
        benchmark::DoNotOptimize(FindBestMove(position.Board, position.Piece, column, rotation));
        benchmark::DoNotOptimize(column);
    }
    state.counters["boards"] = static_cast<double>(positions.size());
}
BENCHMARK(FindBestMoveOnRealBoards)->Repetitions(5)->ReportAggregatesOnly(true);

void SimulatePieces(benchmark::State& state)
{
    long long pieces = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // Each iteration plays another seed, and a game may end before 10000 pieces, so the pieces
        // really played are summed.
        const TSimulationResult result = Simulate(seed++, 10000, false);
        pieces += result.Pieces;
    }
    state.counters["pieces_per_second"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsRate);
}
BENCHMARK(SimulatePieces)->Unit(benchmark::kMillisecond);

} // namespace

int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tessolan
