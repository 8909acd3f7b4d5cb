#pragma once
// The loops of the label and card runs: each walks one record source and prints one label or
// card per record on a job whose print has started, defining the record's fields through the
// registered field definer, showing its progress in the library's box and stopping after the
// last page the user chose. Every printer answers whether the user aborted; it has then ended
// the print and closed the job itself.
#include "document/reports/runs/LabelRunHost.h"

#include <functional>
#include <vector>
#include <wx/string.h>

class CCoinCollObject;
class CCollectApp;

class CLabelPrinters {
public:
    CLabelPrinters(CCollectApp& app, ILabelRunHost& host) : m_app(app), m_host(host) {}

    // Record-set printers: the items of the node (none: every item outside the deleted-items and
    // disposed-assets locations), and every vehicle, location and category.
    bool PrintEachNodeItem(int job, CCoinCollObject* node);
    bool PrintEachVehicle(int job, CCoinCollObject* node = nullptr);
    bool PrintEachLocation(int job, CCoinCollObject* node = nullptr);
    bool PrintEachCategory(int job, CCoinCollObject* node = nullptr);
    // The selected rows of a list view of items or of employees; the view's position and drawing
    // are restored afterwards, also after an abort.
    bool PrintEachSelectedItem(int job, ILabelRowSelection& rows);
    bool PrintEachSelectedEmployee(int job, ILabelRowSelection& rows);
    // Every row of a result list.
    bool PrintEachListedItem(int job, ILabelResultList& list);
    // Codes prefix + number + suffix for the numbers first to last.
    bool PrintEachBarcodeNumber(int job, const wxString& prefix, long first, long last,
                                const wxString& suffix);
    bool PrintEachLocationBarcode(int job, const std::vector<wxString>& barcodes);
    // Labels and cards without record data.
    bool PrintEachBlankLabel(int job, long count);
    bool PrintEachBlankCard(int job, long count);

    // The common loop. The counter runs until the source is at its end; the percent is
    // counter x 100 / total. Printers that end the print themselves go on after a full page
    // (-998) with their title defined again, and end the print after the last record.
    struct Loop {
        long counter = 0;
        long total = 0;
        bool endsPrint = false;
        std::function<bool()> atEnd;
        std::function<void()> defineTitle; // none: the printer defines no title
        std::function<void()> defineRecord;
        std::function<void()> moveNext;
    };
    static bool RunLoop(int job, Loop& loop);

private:
    template <typename Set, typename Define>
    bool PrintEachRecord(int job, CCoinCollObject* node, Define define);
    template <typename Set, typename Define>
    bool PrintEachSelected(int job, ILabelRowSelection& rows, Define define);

    CCollectApp& m_app;
    ILabelRunHost& m_host;
};
