#pragma once

#include "base/geometry.h"

namespace tessolan {

// The part of the primary display not covered by the taskbar and similar bars, read
// afresh. Where the system cannot tell, the whole primary screen.
TRect ReadWorkArea();

} // namespace tessolan
