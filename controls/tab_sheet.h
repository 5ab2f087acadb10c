#pragma once

#include <string>

#include "controls/win_control.h"

namespace tessolan {

class TPageControl;

// A page of a page control: a window over the control's page area that hosts windowless
// controls and real child controls like a form does.
class TTabSheet final : public TWinControl {
public:
    TTabSheet(TPageControl& pageControl, const std::string& caption);
    ~TTabSheet() override;

private:
    TPageControl& FPageControl;
};

} // namespace tessolan
