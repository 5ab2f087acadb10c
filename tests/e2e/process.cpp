#include "tests/e2e/process.h"

#include <vector>

namespace tessolan {

TProcess::TProcess(const std::string& commandLine)
{
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &FInfo))
        FInfo = {};
}

TProcess::~TProcess()
{
    if (FInfo.hThread != nullptr)
        CloseHandle(FInfo.hThread);
    if (FInfo.hProcess != nullptr)
        CloseHandle(FInfo.hProcess);
}

bool TProcess::Running() const
{
    return Started() && WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT;
}

void TProcess::WaitUntilIdle(DWORD timeoutMs) const
{
    if (Started())
        WaitForInputIdle(FInfo.hProcess, timeoutMs);
}

bool TProcess::WaitForExit(DWORD timeoutMs) const
{
    return Started() && WaitForSingleObject(FInfo.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

void TProcess::Terminate() const
{
    if (Running()) {
        TerminateProcess(FInfo.hProcess, 1);
        WaitForSingleObject(FInfo.hProcess, 5000);
    }
}

} // namespace tessolan
