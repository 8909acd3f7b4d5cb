#pragma once
// CQueryDisplaySet: the record of one saved query (a name and its SQL text), shown on the detail
// page and edited in the "Query Properties" dialog. It is never opened as a record set and
// binds no column: the saved-query list attached to it sets its name and SQL from the query
// definition of the focused row, and reads its cells, deletes and sorts through it.
#include "data/datafile/DisplayRecord.h"
#include "domain/search/QueryDefRows.h"

#include <functional>

class CQueryDisplaySet : public CDisplayRecord, public IQueryDefRows {
public:
    // The attachments of a saved query are filed under this type (and the record's ID, -1).
    static constexpr long kAttachmentType = 5;

    explicit CQueryDisplaySet(CDaoDatabase* database);
    ~CQueryDisplaySet() override;

    // "Query Properties" for a name and an SQL text: true after OK, the texts changed in place.
    // The dialog layer installs it; without one the record cannot be edited.
    using PropertiesDialog = std::function<bool(wxString& name, wxString& sql)>;
    static PropertiesDialog SetPropertiesDialog(PropertiesDialog dialog);
    static bool HasPropertiesDialog();

    wxString GetDefaultSQL() override { return "[Sets]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    long GetID() override { return -1; }
    wxString GetFieldText(FieldCode code) override;
    wxString GetDisplayTitle() override { return m_strName; }
    // The dialog over the query of the record's name; after OK the query takes the new name
    // and SQL and the views show the record again. A refused name or statement is reported,
    // and the query keeps what was set before the failing step.
    void EditRecord(int startPage, long entryId) override;
    bool DeleteUnused(const wxString& idList) override { return true; }
    bool DeleteCurrent() override;
    // Direction 0 takes the sort order of the document's shown list instead of ascending.
    int CompareField(CDisplayRecord& other, FieldCode code, int direction) override;
    void BuildDetailPage(CDetailsView* view) override;
    // "Query_" + the name + "(n).jpg" in the picture folder.
    wxString GetImagePath(int pictureNumber) override;

    // The page that BuildDetailPage shows.
    wxString BuildPageHtml();
    void CopyName(const CQueryDisplaySet& other) { m_strName = other.m_strName; }

    // ---- The saved-query list ----
    long CountQueryDefs() override;
    void GetQueryDefColumnText(wxString& text, long position, int code) override;
    void TakeQueryDefAt(long position) override;
    // Reads the names of all selected rows first, then deletes each by name; the list's count
    // becomes the new number of definitions. True.
    bool DeleteSelectedQueryDefs(wxListCtrl& list) override;
    // Changes nothing; 1.
    int CompareQueryDefRows(wxListCtrl& view, int column, int direction) override { return 1; }

    wxString m_strName;
    wxString m_strSQL;
};
