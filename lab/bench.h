#pragma once

namespace tessolan {

// Runs the player's benchmarks; argv[0] is taken as the program name and the rest are
// Google Benchmark's own options.
int RunBenchmarks(int argc, char** argv);

} // namespace tessolan
