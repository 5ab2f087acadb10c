#pragma once

#include <utility>

namespace tessolan {

// A handle that is ours: TCloser gives it back when the owner goes away or is reset.
template <typename THandle, typename TCloser>
class TOwnedHandle {
public:
    TOwnedHandle() = default;
    explicit TOwnedHandle(THandle handle) : FHandle(handle) {}
    ~TOwnedHandle() { Reset(); }
    TOwnedHandle(const TOwnedHandle&) = delete;
    TOwnedHandle& operator=(const TOwnedHandle&) = delete;

    THandle Get() const { return FHandle; }

    // Hands the handle over to someone else, who closes it from then on.
    THandle Release() { return std::exchange(FHandle, nullptr); }

    void Reset(THandle handle = nullptr)
    {
        if (FHandle != nullptr)
            TCloser()(FHandle);
        FHandle = handle;
    }

private:
    THandle FHandle = nullptr;
};

} // namespace tessolan
