#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/geometry.h"
#include "controls/events.h"

namespace tessolan {

// A menu item; the caption "-" makes a separator line, and "&" marks the access letter.
class TMenuItem {
public:
    explicit TMenuItem(std::string caption) : FCaption(std::move(caption)) {}

    const std::string& Caption() const { return FCaption; }
    bool IsSeparator() const { return FCaption == "-"; }

    TNotifyEvent OnClick;

private:
    std::string FCaption;
};

// A right-click menu, its items listed top to bottom.
class TPopupMenu {
public:
    std::vector<TMenuItem*> Items;

    // Opens the menu at a screen point and runs the chosen item's click handler.
    void Popup(HWND owner, TPoint screen) const;
};

} // namespace tessolan
