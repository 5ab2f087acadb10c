#pragma once

#include <windows.h>

#include <string>

#include "win32/system_handles.h"

namespace tessolan {

// A started child process.
class TProcess {
public:
    // Starts the command line; Started() tells whether it worked.
    explicit TProcess(const std::string& commandLine);

    bool Started() const { return FProcess.Get() != nullptr; }
    bool Running() const;
    // Waits until its message loop first waits for input, at most timeoutMs.
    void WaitUntilIdle(DWORD timeoutMs) const;
    bool WaitForExit(DWORD timeoutMs) const;
    void Terminate() const;

private:
    TKernelHandle FProcess;
    TKernelHandle FThread;
};

} // namespace tessolan
