/*
 * Joins the given lines into one text and shows it in a read-only system edit control.
 */
#include "controls/memo.h"

#include <windows.h>

namespace tessolan {

namespace {

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line but the first, so three lines get two breaks and no
        // empty line follows the last.
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

} // namespace

// With neither WS_HSCROLL nor ES_AUTOHSCROLL, a multiline edit control wraps words at its width.
TMemo::TMemo(TWinControl& parent, TBounds bounds, const std::vector<std::string>& lines)
    : TNativeControl(parent,
                     {"EDIT", JoinLines(lines), WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      WS_EX_CLIENTEDGE, bounds})
{
}

} // namespace tessolan
