#include "controls/page_control.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/tab_sheet.h"

namespace tessolan {

TPageControl::TPageControl(TWinControl& parent, TBounds bounds)
    : TNativeControl(parent, {WC_TABCONTROLA, "", WS_TABSTOP | WS_CLIPSIBLINGS, 0, bounds})
{
}

TBounds TPageControl::PageBounds() const
{
    RECT area{};
    GetClientRect(Handle(), &area);
    SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(Handle(), Parent().Handle(), reinterpret_cast<POINT*>(&area), 2);
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

void TPageControl::InsertSheet(TTabSheet& sheet, const std::string& caption)
{
    std::string text = caption;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageA(Handle(), TCM_INSERTITEMA, FSheets.size(), reinterpret_cast<LPARAM>(&item));
    FSheets.push_back(&sheet);
    // The sheet lies just above the control, so it is drawn over it; the Tab key therefore
    // reaches the sheet's controls just before the tab control.
    SetWindowPos(Handle(), sheet.Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The first tab takes room from the page area.
    const TBounds page = PageBounds();
    for (const TTabSheet* each : FSheets)
        MoveWindow(each->Handle(), page.Left, page.Top, page.Width, page.Height, FALSE);
    if (FActivePage == nullptr)
        FActivePage = &sheet;
    ShowActivePage();
}

void TPageControl::RemoveSheet(TTabSheet& sheet)
{
    std::erase(FSheets, &sheet);
}

void TPageControl::SetActivePage(const TTabSheet& sheet)
{
    FActivePage = &sheet;
    if (Handle() != nullptr)
        ShowActivePage();
}

void TPageControl::Notify(const NMHDR& header)
{
    if (header.code != TCN_SELCHANGE)
        return;
    const LRESULT selected = SendMessageA(Handle(), TCM_GETCURSEL, 0, 0);
    if (selected >= 0 && static_cast<std::size_t>(selected) < FSheets.size())
        FActivePage = FSheets[static_cast<std::size_t>(selected)];
    ShowActivePage();
}

void TPageControl::ShowActivePage() const
{
    // The page may be chosen before its tab exists; it is selected once it does.
    const auto active = std::find(FSheets.begin(), FSheets.end(), FActivePage);
    if (active != FSheets.end())
        SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(active - FSheets.begin()), 0);
    for (const TTabSheet* sheet : FSheets)
        ShowWindow(sheet->Handle(), sheet == FActivePage ? SW_SHOW : SW_HIDE);
}

} // namespace tessolan
