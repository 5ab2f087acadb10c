#pragma once

#include <windows.h>

#include <string>

namespace tessolan {

// A started child process; its handles are closed when this goes away.
class TProcess {
public:
    // Starts the command line; Started() tells whether it worked.
    explicit TProcess(const std::string& commandLine);
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    bool Started() const { return FInfo.hProcess != nullptr; }
    bool Running() const;
    // Waits until its message loop first waits for input, at most timeoutMs.
    void WaitUntilIdle(DWORD timeoutMs) const;
    bool WaitForExit(DWORD timeoutMs) const;
    void Terminate() const;

private:
    PROCESS_INFORMATION FInfo{};
};

} // namespace tessolan
