#pragma once

#include <string>

#include "controls/win_control.h"

namespace tessolan {

class TPageControl;

// A page of a page control: a window over the control's page area that hosts windowless
// controls and real child controls like a form does. Its window is made with the page
// control's parent's, after the page control's.
class TTabSheet final : public TWinControl, public IChildWindow {
public:
    TTabSheet(TPageControl& pageControl, std::string caption);
    ~TTabSheet() override;

    void CreateHandle() override;

private:
    TPageControl& FPageControl;
    std::string FCaption;
};

} // namespace tessolan
