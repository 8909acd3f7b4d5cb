#pragma once
// CDetailsView: what the record pages need of the detail view. A record builds its page and
// hands the text over; the view shows it in place of what it showed. The window of the main
// frame's detail pane (windows/details/) implements it.
#include <wx/string.h>

class CDetailsView {
public:
    virtual ~CDetailsView() = default;
    virtual void ShowHtml(const wxString& page) = 0;
};

namespace details {
// Shows the page in the view; nothing without a view (a page built for a test or a file).
inline void ShowPage(CDetailsView* view, const wxString& page) {
    if (view)
        view->ShowHtml(page);
}
} // namespace details
