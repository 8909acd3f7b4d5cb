#pragma once
// The mapping list of the import dialog: one row per source column, "Source Field Names" and
// "Destination Field (Click to Select)". A click on a row's destination cell drops a
// CInPlaceList over the cell, offering the destination fields of the chosen target; its pick
// becomes the cell's text and the field code the row's item data (0: not imported).
#include "document/import/ImportFields.h"

#include <wx/choice.h>
#include <wx/listctrl.h>

class CImportListCtrl;

// The combo over a destination cell. Enter, a pick from the list or the loss of the focus write
// its choice into the row; Esc closes it and leaves the row as it was.
class CInPlaceList : public wxChoice {
public:
    CInPlaceList(CImportListCtrl& list, long row, const wxRect& cell, const import_fields::FieldTable& fields,
                 const wxString& initialText);
    // Writes the choice into the row (unless cancelled) and destroys the combo later.
    void Close(bool cancelled);

private:
    void OnChoice(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CImportListCtrl& m_list;
    long m_row;
    bool m_closed = false;
};

class CImportListCtrl : public wxListCtrl {
public:
    CImportListCtrl(wxWindow* parent, wxWindowID id);

    void SetDestinationKind(import_fields::DestinationKind kind) { m_kind = kind; }
    import_fields::DestinationKind GetDestinationKind() const { return m_kind; }
    // The captions of the renamable item fields, for the combo's entries.
    void SetCaptionSource(import_fields::CaptionSource captions) { m_captions = std::move(captions); }

    // The row under a point of the list's client area and its column; -1 for no row.
    long CellFromPoint(const wxPoint& point, int& column) const;
    // Opens the combo over the destination cell of a row; null when the column cannot be
    // edited (narrower than 10 pixels) or the row is not there.
    CInPlaceList* OpenDestinationCombo(long row);
    CInPlaceList* GetOpenCombo() const { return m_combo; }

    // The combo's result: the cell's text and the row's field code.
    void SetDestination(long row, const wxString& caption, FieldCode code);
    void ComboClosed(CInPlaceList* combo);

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    import_fields::DestinationKind m_kind = import_fields::kItems;
    import_fields::CaptionSource m_captions;
    CInPlaceList* m_combo = nullptr;
};
