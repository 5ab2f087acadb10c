/*
 * Loads an icon at one fixed size and draws it at that size; the constructor throws when loading
 * fails, so a constructed icon has a handle to draw.
 */
#include "controls/icon.h"

#include <stdexcept>
#include <string>

namespace tessolan {

TIcon::TIcon(const char* resourceName)
    : FHandle(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), resourceName, IMAGE_ICON, Size, Size, 0)))
{
    if (FHandle.Get() == nullptr)
        throw std::runtime_error(std::string("Resource ") + resourceName + " not found.");
}

void TIcon::Draw(HDC dc, int x, int y) const
{
    DrawIconEx(dc, x, y, FHandle.Get(), Size, Size, 0, nullptr, DI_NORMAL);
}

} // namespace tessolan
