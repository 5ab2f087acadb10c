#pragma once

#include <ostream>

namespace tessolan {

// tessolan-lab picture [stand-in options]: the stand-in's picture of an empty board.
int RunPicture(int argc, char** argv, std::ostream& output, std::ostream& error);

} // namespace tessolan
