/*
 * Registers a page with the page control's parent and, once its window exists, hands it to the
 * page control as a tab.
 */
#include "controls/tab_sheet.h"

#include "controls/page_control.h"

namespace tessolan {

TTabSheet::TTabSheet(TPageControl& pageControl, std::string caption)
    : TWinControl(pageControl.Parent().Application()),
      FPageControl(pageControl),
      FCaption(std::move(caption))
{
    FPageControl.Parent().InsertChildWindow(*this);
}

TTabSheet::~TTabSheet()
{
    FPageControl.Parent().RemoveChildWindow(*this);
    FPageControl.RemoveSheet(*this);
}

void TTabSheet::CreateHandle()
{
    // WS_VISIBLE is left out because InsertSheet shows or hides the sheet. These bounds are
    // provisional too: InsertSheet moves the sheets once the new tab has taken its room.
    CreateWindowFrom({FCaption, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT,
                      FPageControl.Parent().Handle(), FPageControl.PageBounds()});
    FPageControl.InsertSheet(*this, FCaption);
}

} // namespace tessolan
