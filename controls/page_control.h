#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/native_control.h"

namespace tessolan {

class TTabSheet;

// A tab control whose pages are tab sheets: the sheet of the selected tab is shown, the
// others are hidden, and each keeps what it shows while hidden. The sheets are windows
// beside the control, just above it, so that the dialog keys reach both the tab control
// and the controls on the shown sheet.
class TPageControl final : public TNativeControl {
public:
    TPageControl(TWinControl& parent, TBounds bounds);

    // The area of the control that a page covers, in its parent's client coordinates.
    TBounds PageBounds() const;

    void InsertSheet(TTabSheet& sheet, const std::string& caption);
    void RemoveSheet(TTabSheet& sheet);
    // The page shown; until one is chosen, the first.
    void SetActivePage(const TTabSheet& sheet);

    void Notify(const NMHDR& header) override;

private:
    void ShowActivePage() const;

    std::vector<TTabSheet*> FSheets;
    // The sheet shown, and the tab selected once it exists; the first sheet until another
    // is chosen.
    const TTabSheet* FActivePage = nullptr;
};

} // namespace tessolan
