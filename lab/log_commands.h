#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessolan {

// The game log's tools, each given the arguments after its name; they return the exit
// status: 0 done, 1 a check that failed or a question without an answer, 2 bad usage.

// Checks a log against the player's decisions: the counts on the first line, then up to ten
// problems and every event.
int RunVerify(const std::vector<std::string>& args, std::ostream& output, std::ostream& error);

// Answers one question about a log the game may still be writing: the answer alone on
// output, or the reason there is none on error.
int RunLogQuery(const std::vector<std::string>& args, std::ostream& output, std::ostream& error);

// Their lines of the lab's usage.
extern const char* const LogToolsUsage;

} // namespace tessolan
