/*
 * Carries field entries by drag and drop in three separate ways. The text list starts a toolkit
 * drag whose payload is a number naming the list, and the text target answers with an effect and
 * keeps the text it receives. The reorderable list uses no toolkit drag for its own moves: it
 * captures the mouse on the press, and the release moves the entry. The coin target decides
 * nothing itself and passes the drag to the window it was made for, if that window is a drop site.
 */
#include "widgets/controls/FieldLists.h"

#include <wx/button.h>
#include <wx/utils.h>

wxDragResult TextDropEffect(bool offersText, bool controlDown) {
    if (!offersText)
        return wxDragNone;
    return controlDown ? wxDragCopy : wxDragMove;
}

// ---- CTextOleDropTarget ----

CTextOleDropTarget::CTextOleDropTarget() : wxDropTarget(new wxTextDataObject) {}

wxDragResult CTextOleDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult def) {
    return OnDragOver(x, y, def);
}

wxDragResult CTextOleDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult) {
    // Ctrl is read anew at each call, so pressing or releasing it during the drag changes the
    // effect.
    return TextDropEffect(GetMatchingPair() != wxDF_INVALID, wxGetKeyState(WXK_CONTROL));
}

bool CTextOleDropTarget::OnDrop(wxCoord, wxCoord) {
    // A true answer here is what makes the toolkit go on to OnData, where the text is fetched.
    return GetMatchingPair() != wxDF_INVALID;
}

wxDragResult CTextOleDropTarget::OnData(wxCoord, wxCoord, wxDragResult def) {
    // GetData fills the target's own data object from the drag source; before it succeeds there is
    // no text to read.
    if (!GetData())
        return wxDragNone;
    // The cast holds because the constructor gave the target a wxTextDataObject.
    m_dropped = static_cast<wxTextDataObject*>(GetDataObject())->GetText();
    return def;
}

// ---- CTextList ----

bool CTextList::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       const wxArrayString& choices) {
    if (!wxListBox::Create(parent, id, pos, size, choices, wxLB_EXTENDED))
        return false;
    Bind(wxEVT_LEFT_DOWN, &CTextList::OnLeftDown, this);
    return true;
}

bool CTextList::RegisterDropTarget() {
    SetDropTarget(new CTextOleDropTarget);
    return true;
}

wxString CTextList::MakeDragPayload() const {
    // The payload is the list object's address as a number, so an object at 0x1000 gives "4096".
    // It means something only within this process and while the list lives.
    return wxString::Format("%llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this)));
}

bool CTextList::DragSelection() {
    wxTextDataObject data(MakeDragPayload());
    wxDropSource source(data, this);
    // This call returns once the drag has ended. The entries stay in the list even when the result
    // is a move.
    const wxDragResult result = source.DoDragDrop(wxDrag_AllowMove);
    return result == wxDragCopy || result == wxDragMove;
}

void CTextList::OnLeftDown(wxMouseEvent& event) {
    wxArrayInt selected;
    GetSelections(selected);
    // A press below the last entry gives wxNOT_FOUND, which equals no selected index and so counts
    // as beside the selection.
    const int hit = HitTest(event.GetPosition());
    bool onSelection = false;
    for (int index : selected)
        if (index == hit)
            onSelection = true;
    // A press beside the selection is the list's own (it selects); a press on the selection
    // drags it once the mouse moves.
    if (!onSelection || selected.empty()) {
        event.Skip();
        return;
    }
    if (!DragSelection())
        event.Skip(); // nothing dropped: the press is an ordinary click after all
}

// ---- CBrindleDragListBox ----

bool CBrindleDragListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 const wxArrayString& choices) {
    if (!wxListBox::Create(parent, id, pos, size, choices, wxLB_SINGLE))
        return false;
    Bind(wxEVT_LEFT_DOWN, &CBrindleDragListBox::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CBrindleDragListBox::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CBrindleDragListBox::OnCaptureLost, this);
    return true;
}

void CBrindleDragListBox::SetMoveButtons(wxButton* moveUp, wxButton* moveDown) {
    m_moveUp = moveUp;
    m_moveDown = moveDown;
}

bool CBrindleDragListBox::RegisterDropTarget() {
    SetDropTarget(new CTextOleDropTarget);
    return true;
}

int CBrindleDragListBox::ItemFromPoint(const wxPoint& screenPoint) const {
    return HitTest(ScreenToClient(screenPoint));
}

void CBrindleDragListBox::Dropped(int sourceIndex, const wxPoint& screenPoint) {
    // The rows keep their places on the screen while entries move between them, so the entry
    // under the point afterwards is the one at the same index.
    const int under = ItemFromPoint(screenPoint);
    int target = under;
    const int count = static_cast<int>(GetCount());
    // Dropping an entry on itself or on the one right after it would leave the order as it is, so
    // it is merely selected again. A point outside the entries moves nothing.
    if (sourceIndex >= 0 && sourceIndex < count && target >= 0 && target != sourceIndex &&
        target != sourceIndex + 1) {
        const wxString text = GetString(sourceIndex);
        // The client data is fetched before Delete, as the entry's index no longer stands for it
        // afterwards.
        void* data = HasClientUntypedData() ? GetClientData(sourceIndex) : nullptr;
        Delete(sourceIndex);
        // Deleting an earlier entry shifts the target up by one. In A B C D, dragging A (0) onto C
        // (2) deletes A, inserts at 1 and gives B A C D.
        if (sourceIndex < target)
            --target;
        const int placed = Insert(text, target);
        if (data)
            SetClientData(placed, data);
        SetSelection(placed);
    } else if (sourceIndex >= 0 && sourceIndex < count && target >= 0) {
        SetSelection(sourceIndex);
    }
    if (m_moveUp && m_moveDown) {
        m_moveUp->Enable(under > 0);
        m_moveDown->Enable(under < static_cast<int>(GetCount()) - 1);
    }
}

void CBrindleDragListBox::OnLeftDown(wxMouseEvent& event) {
    m_dragIndex = HitTest(event.GetPosition());
    // The capture brings the release here even when the mouse has left the list by then.
    if (m_dragIndex != wxNOT_FOUND && !HasCapture())
        CaptureMouse();
    event.Skip();
}

void CBrindleDragListBox::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture())
        ReleaseMouse();
    const int source = m_dragIndex;
    // The index is cleared before Dropped runs, so no drag is pending while the entries move.
    m_dragIndex = -1;
    // A release over the pressed entry is a plain click and moves nothing.
    if (source != wxNOT_FOUND && HitTest(event.GetPosition()) != source)
        Dropped(source, ClientToScreen(event.GetPosition()));
    event.Skip();
}

void CBrindleDragListBox::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The toolkit took the capture away, so the drag is given up and a later release moves
    // nothing.
    m_dragIndex = -1;
}

// ---- CCoinDropTarget ----

CCoinDropTarget::CCoinDropTarget(wxWindow* window, wxDataObject* data)
    : wxDropTarget(data), m_window(window) {}

ICoinDropSite* CCoinDropTarget::Site() const {
    // The cast goes across from the window to the interface and gives null when the window's class
    // does not implement it; the callers then refuse the drag.
    return dynamic_cast<ICoinDropSite*>(m_window);
}

wxDragResult CCoinDropTarget::OnEnter(wxCoord, wxCoord, wxDragResult) {
    // Entering is answered with no effect; the site is first asked in OnDragOver.
    return wxDragNone;
}

wxDragResult CCoinDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def) {
    ICoinDropSite* site = Site();
    return site && GetDataObject() ? site->OnCoinDragOver(*GetDataObject(), x, y, def) : wxDragNone;
}

wxDragResult CCoinDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def) {
    ICoinDropSite* site = Site();
    // The data must be fetched before the site is called, since the site reads it from the data
    // object.
    if (!site || !GetData() || !GetDataObject())
        return wxDragNone;
    return site->OnCoinDrop(*GetDataObject(), x, y) ? def : wxDragNone;
}
