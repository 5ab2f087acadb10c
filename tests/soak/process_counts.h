#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tessolan {

// One look at another process's resources. Each count names where it came from: the
// documented call, or an equivalent when that call is a stub (as under Wine); a count
// nothing could give is left empty.
struct TProcessCounts {
    std::optional<DWORD> GdiObjects;
    std::string GdiSource;
    // Part of GdiObjects, from the handle table only. Under Wine every window of another
    // process that this one has taken a DC of keeps a cached window DC (with its bitmap
    // and region) until the cache holds 64, so these grow with each new game window.
    std::optional<DWORD> WindowDCs;
    std::optional<DWORD> UserObjects;
    std::string UserSource;
    std::optional<DWORD> Handles;
    std::string HandlesSource;
    std::optional<std::uint64_t> PrivateBytes;
    std::string PrivateSource;
};

// The process needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ access.
TProcessCounts MeasureProcess(HANDLE process, DWORD processId);

} // namespace tessolan
