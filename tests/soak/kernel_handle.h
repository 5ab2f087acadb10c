#pragma once

#include <windows.h>

namespace tessolan {

// A kernel object handle (a process here) that is ours to close.
class TKernelHandle {
public:
    explicit TKernelHandle(HANDLE handle) : FHandle(handle) {}
    ~TKernelHandle()
    {
        if (FHandle != nullptr)
            CloseHandle(FHandle);
    }
    TKernelHandle(const TKernelHandle&) = delete;
    TKernelHandle& operator=(const TKernelHandle&) = delete;

    HANDLE Get() const { return FHandle; }

private:
    HANDLE FHandle;
};

} // namespace tessolan
