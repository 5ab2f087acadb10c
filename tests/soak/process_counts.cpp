#include "tests/soak/process_counts.h"

#include <psapi.h>

#include "tests/soak/undocumented_counts.h"

namespace tessolan {
namespace {

// A process with a window always holds GDI and USER objects and handles, so a zero
// from these calls means the call is not implemented.
void CountGuiObjects(HANDLE process, DWORD processId, TProcessCounts& counts)
{
    if (const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS); gdi != 0) {
        counts.GdiObjects = gdi;
        counts.GdiSource = "GetGuiResources";
    } else if (const auto table = CountGdiTableEntries(process, processId)) {
        counts.GdiObjects = table->Objects;
        counts.WindowDCs = table->WindowDCs;
        counts.GdiSource = "gdi-handle-table";
    } else {
        counts.GdiSource = "none";
    }

    if (const DWORD user = GetGuiResources(process, GR_USEROBJECTS); user != 0) {
        counts.UserObjects = user;
        counts.UserSource = "GetGuiResources";
    } else {
        counts.UserSource = "none";
    }
}

void CountHandles(HANDLE process, DWORD processId, TProcessCounts& counts)
{
    DWORD handles = 0;
    if (GetProcessHandleCount(process, &handles) && handles != 0) {
        counts.Handles = handles;
        counts.HandlesSource = "GetProcessHandleCount";
    } else if ((counts.Handles = CountSystemHandles(processId))) {
        counts.HandlesSource = "system-handle-list";
    } else {
        counts.HandlesSource = "none";
    }
}

// Windows documents PagefileUsage as the same commit charge as PrivateUsage; Wine leaves
// PrivateUsage at 0 for another process and fills PagefileUsage only.
void CountPrivateMemory(HANDLE process, TProcessCounts& counts)
{
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory))) {
        counts.PrivateSource = "none";
    } else if (memory.PrivateUsage != 0) {
        counts.PrivateBytes = memory.PrivateUsage;
        counts.PrivateSource = "PrivateUsage";
    } else if (memory.PagefileUsage != 0) {
        counts.PrivateBytes = memory.PagefileUsage;
        counts.PrivateSource = "PagefileUsage";
    } else {
        counts.PrivateSource = "none";
    }
}

} // namespace

TProcessCounts MeasureProcess(HANDLE process, DWORD processId)
{
    TProcessCounts counts;
    CountGuiObjects(process, processId, counts);
    CountHandles(process, processId, counts);
    CountPrivateMemory(process, counts);
    return counts;
}

} // namespace tessolan
