#pragma once

#include <windows.h>

#include <optional>

namespace tessolan {

// Counts read from undocumented system structures, for where the documented calls are
// stubs (Wine 8: GetGuiResources returns 0, GetProcessHandleCount reports 0 handles).

struct TGdiTableCounts {
    DWORD Objects = 0;
    // Device contexts of windows (from GetDC), as opposed to memory and metafile DCs.
    DWORD WindowDCs = 0;
};

// GDI objects in the process's GDI handle table, read through its PEB. Wine keeps one
// table per process; Windows one per session with an owner on each entry.
std::optional<TGdiTableCounts> CountGdiTableEntries(HANDLE process, DWORD processId);

// The process's handles in the system-wide handle list.
std::optional<DWORD> CountSystemHandles(DWORD processId);

} // namespace tessolan
