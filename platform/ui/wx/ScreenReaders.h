#pragma once
// ScreenReaders: lets a screen reader see the program's drawn controls. The toolkit's
// accessibility sees a list, tree or page that the framework draws itself as one unnamed panel;
// these calls give such a control a name and a role and expose what it shows as accessible
// objects: a report list as a table of rows and cells, a tree as its nodes with their expanded
// state, a page as its text. The selection and the focus follow the keyboard. The objects are
// made only when a reader asks for them, one for each row or node it asks about, so a list of a
// million rows costs nothing more until a reader reads it, and then only the rows it reads.
#include <functional>
#include <wx/string.h>

class wxListCtrl;
class wxTreeCtrl;
class wxWindow;
struct _AtkObject;

namespace ui {

// The list as a table: its columns with their headings, a row object per row (named by its
// cells' texts) holding a cell object per column. The rows and cells follow the list's own
// texts; call ReaderRowsChanged when the list reads its rows again.
void ExposeListToReaders(wxListCtrl& list);
// The rows stand anew (a new count or a new order): the row objects a reader holds are gone.
void ReaderRowsChanged(wxListCtrl& list);

// The tree with its nodes: the children of an expanded node are its child nodes.
void ExposeTreeToReaders(wxTreeCtrl& tree);

// The window as a read-only text: `page` answers its name and text when a reader asks; call
// ReaderTextChanged when it shows another one.
struct ReaderPage {
    wxString name;
    wxString text;
};
void ExposeTextToReaders(wxWindow& window, std::function<ReaderPage()> page);
void ReaderTextChanged(wxWindow& window);

// The window is going (called by a window whose destruction sends events, before it does; the
// others are hidden as they are destroyed): the objects a reader still holds turn defunct.
void HideFromReaders(wxWindow& window);

// The name a reader announces for an exposed list or tree.
void SetReaderName(wxWindow& window, const wxString& name);

// The accessible object a reader sees for the window: that of the widget that takes the focus.
// Not owned; null without the toolkit's accessibility.
_AtkObject* ReaderObjectOf(wxWindow& window);

} // namespace ui
