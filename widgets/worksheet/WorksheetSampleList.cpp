// The sample rows of the import dialog's list, the one part of the worksheet file that needs a
// window.
#include "data/worksheet/WorksheetFile.h"

#include <wx/listctrl.h>

bool CWorksheetFile::FillSampleList(wxListCtrl& list) {
    const std::vector<std::vector<wxString>> rows = ReadSampleRows();
    for (size_t k = 0; k < rows.size(); ++k) {
        const long item = list.InsertItem(long(k), wxString());
        for (size_t column = 0; column < rows[k].size() && int(column) < list.GetColumnCount(); ++column)
            list.SetItem(item, int(column), rows[k][column]);
    }
    return true;
}
