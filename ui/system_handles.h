#pragma once

#include <windows.h>

namespace tessolan {

// A menu built for one popup, destroyed after it.
class TMenuHandle {
public:
    explicit TMenuHandle(HMENU menu) : FMenu(menu) {}
    ~TMenuHandle()
    {
        if (FMenu != nullptr)
            DestroyMenu(FMenu);
    }
    TMenuHandle(const TMenuHandle&) = delete;
    TMenuHandle& operator=(const TMenuHandle&) = delete;

    HMENU Get() const { return FMenu; }

private:
    HMENU FMenu;
};

// A loaded resource of the program's own module, given back with FreeResource. Its bytes
// belong to the loaded image and stay valid for the life of the process.
class TLoadedResource {
public:
    TLoadedResource(HMODULE module, HRSRC resource) : FData(LoadResource(module, resource)) {}
    ~TLoadedResource()
    {
        if (FData != nullptr)
            FreeResource(FData);
    }
    TLoadedResource(const TLoadedResource&) = delete;
    TLoadedResource& operator=(const TLoadedResource&) = delete;

    HGLOBAL Get() const { return FData; }

private:
    HGLOBAL FData;
};

} // namespace tessolan
