/*
 * Starts a child process and lets the caller poll it, wait for it or end it; the handles are
 * stored only when the start succeeds, and the other methods check for that first, so without a
 * process they return false or do nothing.
 */
#include "tests/e2e/process.h"

#include <vector>

namespace tessolan {

TProcess::TProcess(const std::string& commandLine)
{
    // CreateProcessA takes a non-const command line, hence this terminated copy.
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        FProcess.Reset(started.hProcess);
        FThread.Reset(started.hThread);
    }
}

bool TProcess::Running() const
{
    // A zero timeout asks for the state without blocking.
    return Started() && WaitForSingleObject(FProcess.Get(), 0) == WAIT_TIMEOUT;
}

void TProcess::WaitUntilIdle(DWORD timeoutMs) const
{
    if (Started())
        WaitForInputIdle(FProcess.Get(), timeoutMs);
}

bool TProcess::WaitForExit(DWORD timeoutMs) const
{
    return Started() && WaitForSingleObject(FProcess.Get(), timeoutMs) == WAIT_OBJECT_0;
}

void TProcess::Terminate() const
{
    if (Running()) {
        TerminateProcess(FProcess.Get(), 1);
        // TerminateProcess returns before the process has ended, so this waits for the end, at
        // most five seconds.
        WaitForSingleObject(FProcess.Get(), 5000);
    }
}

} // namespace tessolan
