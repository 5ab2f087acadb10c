#pragma once

#include <windows.h>

#include "win32/system_handles.h"

namespace tessolan {

// A named mutex, held open for the owner's life and never locked: while it is open, its
// name tells other processes that the owner runs.
class TNamedMutex {
public:
    explicit TNamedMutex(const char* name) : FMutex(CreateMutexA(nullptr, FALSE, name))
    {
        const DWORD error = GetLastError();
        // A mutex made by a process of a higher integrity level cannot be opened, only seen.
        FHeldElsewhere = FMutex.Get() != nullptr ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
    }

    // Another process had the name open before this one.
    bool HeldElsewhere() const { return FHeldElsewhere; }

private:
    TKernelHandle FMutex;
    bool FHeldElsewhere = false;
};

} // namespace tessolan
