#pragma once

#include <iosfwd>

namespace tessolan {

// Each lab command reads its board (if any) from input, prints its answer to output and
// errors to error, and returns the process exit status: 0 done, 2 bad usage or input.
int RunRate(std::istream& input, std::ostream& output, std::ostream& error);
int RunIdentify(std::istream& input, std::ostream& output, std::ostream& error);
int RunDecide(const char* piece, std::istream& input, std::ostream& output, std::ostream& error);
int RunSimulate(int argc, char** argv, std::ostream& output, std::ostream& error);
int RunRace(int argc, char** argv, std::ostream& output, std::ostream& error);

// The limits of the stand-in's whole-number options and of the race's own, a line each:
//   standin: gravity=MIN..MAX pieces=MIN..MAX ...
//   race: read-us=MIN..MAX ...
void RunLimits(std::ostream& output);

} // namespace tessolan
