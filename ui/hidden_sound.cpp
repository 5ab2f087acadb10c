#include "ui/hidden_sound.h"

#include <windows.h>

#include <mmsystem.h>

#include "win32/system_handles.h"

namespace tessolan {

namespace {

constexpr WORD HiddenSoundType = 665;
constexpr WORD HiddenSoundName = 666;

} // namespace

void PlayHiddenSound()
{
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(HiddenSoundName), MAKEINTRESOURCEA(HiddenSoundType));
    if (found == nullptr)
        return;
    const TLoadedResource loaded(LoadResource(module, found));
    if (loaded.Get() == nullptr)
        return;
    // The bytes stay mapped after FreeResource, for as long as the background playback needs them.
    PlaySoundA(static_cast<LPCSTR>(LockResource(loaded.Get())), nullptr, SND_ASYNC | SND_MEMORY);
}

} // namespace tessolan
