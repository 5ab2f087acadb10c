#pragma once

#include <windows.h>

#include "win32/owned_handle.h"

namespace tessolan {

struct TDestroyMenu {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct TDestroyIcon {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct TDestroyWindow {
    void operator()(HWND window) const { DestroyWindow(window); }
};
struct TCloseHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// A menu built for one popup.
using TMenuHandle = TOwnedHandle<HMENU, TDestroyMenu>;
// An icon loaded at a size of our choosing, which the system does not share.
using TIconHandle = TOwnedHandle<HICON, TDestroyIcon>;
// A window that nothing else destroys.
using TOwnedWindow = TOwnedHandle<HWND, TDestroyWindow>;
// A kernel object: a process, a thread.
using TKernelHandle = TOwnedHandle<HANDLE, TCloseHandle>;

struct TFreeResource {
    void operator()(HGLOBAL data) const { FreeResource(data); }
};

// A loaded resource of the program's own module. Its bytes belong to the loaded image
// and stay valid for the life of the process.
using TLoadedResource = TOwnedHandle<HGLOBAL, TFreeResource>;

} // namespace tessolan
