#include "controls/tab_sheet.h"

#include "controls/page_control.h"

namespace tessolan {

TTabSheet::TTabSheet(TPageControl& pageControl, const std::string& caption)
    : TWinControl(pageControl.Parent().Application(),
                  {caption, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT,
                   pageControl.Parent().Handle(), pageControl.PageBounds()}),
      FPageControl(pageControl)
{
    FPageControl.InsertSheet(*this, caption);
}

TTabSheet::~TTabSheet()
{
    FPageControl.RemoveSheet(*this);
}

} // namespace tessolan
