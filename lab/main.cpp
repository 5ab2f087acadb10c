/*
 * Picks the lab command named by the first argument, hands it the words it takes and returns its
 * status as the program's own. Help is settled first, then the names are tried one after another,
 * each match returning at once. Commands of a fixed form also need the exact argument count, so
 * `rate extra` matches nothing and ends at the usage text on the error stream with status 2.
 */
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "lab/bench.h"
#include "lab/commands.h"
#include "lab/log_commands.h"
#include "lab/picture_command.h"

namespace {

constexpr const char* Usage =
    "usage: tessolan-lab rate              < board\n"
    "       tessolan-lab identify          < board\n"
    "       tessolan-lab decide PIECE|auto < board\n"
    "       tessolan-lab simulate --seed N [--pieces M] [--bag] [--show]\n"
    "       tessolan-lab race --read-us R --timer-ms T --gravity MS [--key-us K] [--seed S] [--pieces N]\n"
    "                         [--guard none|spawn-box|follow] [more: tessolan-lab race --help]\n"
    "       tessolan-lab picture [stand-in options]\n"
    "       tessolan-lab bench [benchmark options]\n"
    "       tessolan-lab limits                # the stand-in's and the race's option limits\n";
constexpr const char* BoardFormat = "A board is 23 lines of 10 characters, row 0 first: '.' empty, '#' filled.\n";

} // namespace

int main(int argc, char** argv)
{
    using namespace tessolan;
    // Without arguments this is an empty string rather than null, so strcmp may be called on it
    // below and matches no command.
    const char* command = argc > 1 ? argv[1] : "";
    // Asked as `help`, `--help` or `COMMAND --help`, so that a query's own words are never
    // taken for it. Commands with options of their own explain them; the others are all
    // explained here.
    const auto isHelp = [](const char* word) {
        return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0;
    };
    const bool helpAsked =
        std::strcmp(command, "help") == 0 || (argc == 2 && isHelp(argv[1])) || (argc == 3 && isHelp(argv[2]));
    // `race --help` passes on to RunRace with `--help` as its only word, while `help race` has
    // `help` as its command and prints the common text.
    const bool ownHelp =
        std::strcmp(command, "race") == 0 || std::strcmp(command, "picture") == 0 || std::strcmp(command, "bench") == 0;
    if (helpAsked && !ownHelp) {
        std::cout << Usage << LogToolsUsage << BoardFormat;
        return 0;
    }
    if (std::strcmp(command, "rate") == 0 && argc == 2)
        return RunRate(std::cin, std::cout, std::cerr);
    if (std::strcmp(command, "identify") == 0 && argc == 2)
        return RunIdentify(std::cin, std::cout, std::cerr);
    if (std::strcmp(command, "decide") == 0 && argc == 3)
        return RunDecide(argv[2], std::cin, std::cout, std::cerr);
    // A match means argc is at least 2, so argc - 2 can't be negative; `simulate --seed 7` passes
    // on 2 words.
    if (std::strcmp(command, "simulate") == 0)
        return RunSimulate(argc - 2, argv + 2, std::cout, std::cerr);
    if (std::strcmp(command, "race") == 0)
        return RunRace(argc - 2, argv + 2, std::cout, std::cerr);
    if (std::strcmp(command, "picture") == 0)
        return RunPicture(argc - 2, argv + 2, std::cout, std::cerr);
    if (std::strcmp(command, "limits") == 0 && argc == 2) {
        RunLimits(std::cout);
        return 0;
    }
    // Gets the command word as well, in the place where a program's name stands in argv.
    if (std::strcmp(command, "bench") == 0)
        return RunBenchmarks(argc - 1, argv + 1);
    // std::min keeps the start inside argv when there is no command: with argc 1 the range is argv
    // + 1 to argv + 1, which is empty.
    const std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    if (std::strcmp(command, "verify") == 0)
        return RunVerify(args, std::cout, std::cerr);
    if (std::strcmp(command, "log") == 0)
        return RunLogQuery(args, std::cout, std::cerr);
    std::cerr << Usage << LogToolsUsage << BoardFormat;
    return 2;
}
