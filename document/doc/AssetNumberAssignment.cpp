/*
 * Gives the selected rows of a list their generated asset numbers by moving the list's own
 * recordset from row to row and putting it back where it stood. Rows written before a database
 * error keep their numbers.
 */
#include "document/doc/CollectDoc.h"

#include "data/datafile/DisplayRecord.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"

void CCollectDoc::AssignAssetNumbersToSelection(IListView& list, const wxString& prefix, long startNumber,
                                                const wxString& suffix, bool verify) {
    CDisplayRecord* set = list.GetRecordset();
    if (!set || list.GetCurrentRow() < 0)
        return;
    const std::vector<long> rows = list.GetSelectedRows();
    std::vector<long> numbered;
    {
        ListRedrawOff redraw(&list);
        ui::WaitCursor wait;
        db::RunReported(DataFile(), [&] {
            const long remembered = set->GetAbsolutePosition();
            long counter = startNumber;
            for (long row : rows) {
                set->SetAbsolutePosition(row);
                set->m_nStoredKey = set->GetID();
                wxString candidate;
                // With prefix "A-", start 7 and "A-7" already in use, the first row gets "A-8" and
                // the next begins at 9. Without verify the loop runs once per row.
                do
                    candidate = prefix + wxString::Format("%ld", counter++) + suffix;
                while (verify && Items().AssetNumberExists(candidate));
                set->Edit();
                set->SetFieldValue("AssetNum", candidate);
                set->Update();
                numbered.push_back(row);
            }
            if (remembered != -1)
                set->SetAbsolutePosition(remembered);
        });
    }
    // Only rows whose Update returned are listed here, so they are repainted even after a failure
    // partway.
    list.RefreshChangedRows(numbered);
}
