/*
 * Counts GDI objects and handles by reading raw system structures instead of relying on the
 * documented calls. One path goes from the process's PEB to a table pointer and copies the whole
 * GDI table out of that process; the other asks ntdll for the system's handle list and picks out
 * one process's entries. Both return an empty optional when a step fails, so that a failure is not
 * taken for a count of 0.
 */
#include "tests/soak/undocumented_counts.h"

#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tessolan {
namespace {

// The 64-bit PEB's GdiSharedHandleTable pointer.
constexpr std::size_t GdiTableOffsetInPeb = 0xF8;
constexpr std::size_t GdiTableEntries = 0x10000;

// Wine's object type codes: the extended type tells a window DC from a memory DC.
constexpr std::uint8_t ExtendedTypeMask = 0x7F;
constexpr std::uint8_t WindowDCExtendedType = 0x01;

// The layout has to match the table byte for byte, since entries are copied raw from the other
// process: 8 + 2 + 2 + 1 + 1 + 1 + 1 + 8 = 24 bytes, with no padding.
struct TGdiTableEntry {
    std::uint64_t Object;
    std::uint16_t OwnerProcessId;
    std::uint16_t OwnerCount;
    std::uint8_t ExtendedType;
    std::uint8_t Generation;
    std::uint8_t Type;
    std::uint8_t Flags;
    std::uint64_t UserPointer;
};
static_assert(sizeof(TGdiTableEntry) == 24);

// Missing from winternl.h's information classes, so the call is looked up with an integer class.
constexpr ULONG SystemExtendedHandleInformation = 64;
using TNtQuerySystemInformation = NTSTATUS(NTAPI*)(ULONG, void*, ULONG, ULONG*);
constexpr NTSTATUS StatusInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);
constexpr ULONG MaxHandleListBytes = 64u << 20;

struct THandleListEntry {
    void* Object;
    ULONG_PTR ProcessId;
    ULONG_PTR Handle;
    ULONG GrantedAccess;
    USHORT CreatorBackTraceIndex;
    USHORT ObjectTypeIndex;
    ULONG Attributes;
    ULONG Reserved;
};

struct THandleListHeader {
    ULONG_PTR Count;
    ULONG_PTR Reserved;
};

// A short read counts as a failure, so callers do not go on with a partly filled buffer.
bool ReadRemote(HANDLE process, std::uintptr_t address, void* buffer, std::size_t size)
{
    SIZE_T read = 0;
    return ReadProcessMemory(process, reinterpret_cast<const void*>(address), buffer, size, &read) && read == size;
}

} // namespace

std::optional<TGdiTableCounts> CountGdiTableEntries(HANDLE process, DWORD processId)
{
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0)
        return std::nullopt;
    std::uint64_t table = 0;
    const auto peb = reinterpret_cast<std::uintptr_t>(basic.PebBaseAddress);
    if (!ReadRemote(process, peb + GdiTableOffsetInPeb, &table, sizeof(table)) || table == 0)
        return std::nullopt;
    // 65536 entries of 24 bytes make 1.5 MiB, so the copy lives on the heap.
    std::vector<TGdiTableEntry> entries(GdiTableEntries);
    if (!ReadRemote(process, static_cast<std::uintptr_t>(table), entries.data(),
                    entries.size() * sizeof(TGdiTableEntry)))
        return std::nullopt;

    // Owner 0 is what Wine writes on every entry and Windows on shared (stock) objects.
    const auto owner = static_cast<std::uint16_t>(processId);
    TGdiTableCounts counts;
    for (const TGdiTableEntry& entry : entries) {
        if (entry.Type == 0 || (entry.OwnerProcessId != 0 && entry.OwnerProcessId != owner))
            continue;
        ++counts.Objects;
        // The mask drops the top bit, so 0x81 and 0x01 both count as a window DC.
        if ((entry.ExtendedType & ExtendedTypeMask) == WindowDCExtendedType)
            ++counts.WindowDCs;
    }
    return counts;
}

std::optional<DWORD> CountSystemHandles(DWORD processId)
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const FARPROC found = ntdll != nullptr ? GetProcAddress(ntdll, "NtQuerySystemInformation") : nullptr;
    if (found == nullptr)
        return std::nullopt;
    // Through void(*)() because a cast between unrelated function types is a warning.
    const auto query = reinterpret_cast<TNtQuerySystemInformation>(reinterpret_cast<void (*)()>(found));

    std::vector<std::uint8_t> buffer(1u << 16);
    NTSTATUS status = StatusInfoLengthMismatch;
    // The list's size is not known beforehand and can change between calls, so the buffer starts
    // at 64 KiB and at least doubles after each mismatch. A buffer of exactly 64 MiB is still
    // tried; past that the loop ends with the mismatch status and the function returns nothing.
    while (status == StatusInfoLengthMismatch && buffer.size() <= MaxHandleListBytes) {
        ULONG needed = 0;
        status = query(SystemExtendedHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == StatusInfoLengthMismatch)
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
    }
    if (status != 0)
        return std::nullopt;

    THandleListHeader header{};
    std::memcpy(&header, buffer.data(), sizeof(header));
    // Bounds the loop by what the buffer can hold, whatever Count says: in a 64-bit build 64 KiB
    // gives (65536 - 16) / 40 = 1638 entries.
    const std::size_t fits = (buffer.size() - sizeof(header)) / sizeof(THandleListEntry);
    DWORD count = 0;
    for (std::size_t i = 0; i < header.Count && i < fits; ++i) {
        THandleListEntry entry{};
        std::memcpy(&entry, buffer.data() + sizeof(header) + i * sizeof(entry), sizeof(entry));
        if (entry.ProcessId == processId)
            ++count;
    }
    return count;
}

} // namespace tessolan
