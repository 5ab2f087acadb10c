#pragma once

namespace tessolan {

enum class TSwitchGlyph { On, Off };

// The on/off switch of the main window: while off, the play ticks do nothing. Only a
// click changes it, and its glyph always shows it.
class THelperSwitch {
public:
    void Click() { FHelperOn = !FHelperOn; }
    bool HelperOn() const { return FHelperOn; }
    TSwitchGlyph Glyph() const { return FHelperOn ? TSwitchGlyph::On : TSwitchGlyph::Off; }

private:
    bool FHelperOn = true;
};

} // namespace tessolan
