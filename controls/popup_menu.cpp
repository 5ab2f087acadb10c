/*
 * Builds a system menu from the item list at each opening, waits for the choice and runs that
 * item's handler.
 */
#include "controls/popup_menu.h"

#include "win32/system_handles.h"

namespace tessolan {

void TPopupMenu::Popup(HWND owner, TPoint screen) const
{
    const TMenuHandle menu(CreatePopupMenu());
    if (menu.Get() == nullptr)
        return;
    // Command 0 means no choice, so item i is command i + 1.
    for (UINT_PTR i = 0; i < Items.size(); ++i) {
        // Separators use up an index too: in A, "-", B the last item is command 3, which leads
        // back to Items[2].
        const TMenuItem& item = *Items[i];
        if (item.IsSeparator())
            AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu.Get(), MF_STRING, i + 1, item.Caption().c_str());
    }
    // The owner must be in the foreground, or a click outside the menu would not close it.
    SetForegroundWindow(owner);
    const BOOL command = TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                        screen.X, screen.Y, 0, owner, nullptr);
    if (command <= 0)
        return;
    const TMenuItem& chosen = *Items[static_cast<std::size_t>(command - 1)];
    if (chosen.OnClick)
        chosen.OnClick();
}

} // namespace tessolan
