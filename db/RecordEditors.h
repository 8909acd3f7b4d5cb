#pragma once
// The editors of the records, one per record kind (the record set's list kind: items 0,
// customers 1, dealers 2, manufacturers 3, insurers 4, sets 6, employees 14, vehicles 18,
// locations 19, categories 20, ...). A record opens its editor through this registry, which
// the window layer fills once at start-up; a kind without an editor opens none, so the records
// work without a display.
#include <functional>
#include <map>
#include <wx/string.h>

class CDisplayRecord;

struct RecordEditorRequest {
    // The editor window's caption, as a text or as the string-table id the sheet loads it by
    // (0: none; the text is used).
    wxString caption;
    unsigned int captionId = 0;
    int startPage = 0; // the page shown first
    long entryId = 0;  // the notebook entry to select; 0 for none
};

class RecordEditors {
public:
    // Runs the editor on the record set, which stands on the row to edit, and answers the
    // dialog's result: IDOK when the user saved (a modeless editor: when it opened).
    using Editor = std::function<int(CDisplayRecord& record, const RecordEditorRequest& request)>;

    // Puts the editor of a kind in place (an empty one removes it) and answers the one it
    // replaces.
    Editor Register(int listKind, Editor editor);
    bool Has(int listKind) const { return m_editors.count(listKind) != 0; }
    // The answer of the record kind's editor; IDCANCEL when the kind has none.
    int Run(CDisplayRecord& record, const RecordEditorRequest& request) const;

private:
    std::map<int, Editor> m_editors;
};

// The program's registry.
RecordEditors& GetRecordEditors();
