// The list view's totals of the item columns and its exports: the HTML page of the chosen
// columns and the export of the shown rows into a workbook, a data file, delimited text or an
// HTML table.
#include "windows/lists/TesselListView.h"

#include "data/datafile/DisplayRecord.h"
#include "data/datafile/ReportedOperations.h"
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/ColumnInfo.h"
#include "domain/columns/HeaderMgr.h"
#include "domain/exports/ListExport.h"
#include "domain/exports/ListExportRows.h"
#include "domain/exports/ListHtmlPage.h"
#include "domain/navigation/CoinCollObject.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/files/ReplacedFile.h"
#include "platform/markup/HtmlEscape.h"
#include "platform/ui/DepreciationExportPrompt.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemsSet.h"
#include "windows/exports/ExportDialogs.h"

#include <memory>
#include <wx/filename.h>

using markup::HtmlEscaped;

namespace {

constexpr int kShowNormal = 1;
// A page exported while a node of this kind is selected gets no pictures, whatever the dialog
// says.
constexpr int kNotebookKind = 46;

// The rows of the attached set in set order for the HTML page, with their picture links.
class PageRows : public listexport::IHtmlPageRows {
public:
    // The set is borrowed and must outlive this object. Building it already moves the set to its
    // first row, so the caller notes the current position before it does so.
    PageRows(CDisplayRecord& set, std::vector<wxString> columnNames, int pictureCount, bool zip)
        : m_set(set), m_names(std::move(columnNames)), m_pictureCount(pictureCount), m_zip(zip) {
        m_set.MoveFirst();
    }
    // Each call fills one row and returns false once the set is used up. The values come in the
    // order of the column names, one for each name, so they stay under their captions.
    bool NextRow(std::vector<COleVariant>& values, wxString& picturesHtml,
                 std::vector<wxString>& files) override {
        // The constructor already stands on the first row, so the first call must not move or that
        // row would be lost. With 3 rows, calls 1 to 3 return them and call 4 moves past the end
        // and returns false.
        if (m_started)
            m_set.MoveNext();
        m_started = true;
        if (m_set.IsEOF())
            return false;
        values.clear();
        for (const wxString& name : m_names) {
            // A column without a field name, or one whose field the set refuses to read, still
            // adds a Null value. Leaving it out would shift the later cells one column to the
            // left.
            COleVariant value = COleVariant::MakeNull();
            if (!name.empty()) {
                try {
                    value = m_set.GetFieldValue(name);
                } catch (const CDaoException&) {
                }
            }
            values.push_back(value);
        }
        if (m_pictureCount > 0)
            picturesHtml = m_zip ? ZipLinks(files) : m_set.BuildImagesHtml(50, 0, m_pictureCount, 0);
        return true;
    }

private:
    // In a ZIP file the pictures lie beside the page, so the links name them alone.
    wxString ZipLinks(std::vector<wxString>& files) {
        wxString html;
        // The loop counts slots and shown pictures apart, so an empty slot or a missing file does
        // not use up the wanted number. With 2 wanted and slot 1 empty, the pictures of slots 2
        // and 3 are linked if their files exist.
        for (int n = 1, shown = 0; n <= CDisplayRecord::kPictureSlots && shown < m_pictureCount; ++n) {
            const wxString picture = m_set.GetImagePath(n);
            if (picture.empty() || !wxFileName::FileExists(picture))
                continue;
            ++shown;
            // The list gets the full path, from which the file can be packed, while the link below
            // uses the bare file name.
            files.push_back(picture);
            wxString thumbnail = m_set.GetThumbnailPath(n);
            // Without a thumbnail file the picture serves as its own thumbnail. It is in the list
            // already, so only a thumbnail of its own is added.
            if (thumbnail.empty() || !wxFileName::FileExists(thumbnail))
                thumbnail = picture;
            else
                files.push_back(thumbnail);
            html += wxString::Format("<a href=\"%s\"><img src=\"%s\" height=\"50\" border=\"0\"></a>",
                                     HtmlEscaped(wxFileName(picture).GetFullName()),
                                     HtmlEscaped(wxFileName(thumbnail).GetFullName()));
        }
        return html;
    }

    CDisplayRecord& m_set;
    std::vector<wxString> m_names;
    int m_pictureCount;
    bool m_zip;
    bool m_started = false;
};

// The progress dialog of an export, counting rows.
listexport::RowProgress ProgressOf(ui::IProgress* progress, long rows) {
    if (!progress)
        return {};
    // The range and the positions are capped at the same number so that they fit the dialog's int.
    // With 2500000 rows the bar is full at row 1000000 and stays there while the export goes on.
    progress->SetRange(0, int(std::min<long>(rows, 1000000)));
    // The callback keeps the bare pointer, so the dialog must live until the writer has finished.
    // Its result tells the writer whether to go on.
    return [progress](long written) {
        progress->SetPos(int(std::min<long>(written, 1000000)));
        return progress->ShouldContinue();
    };
}

} // namespace

// ---- Totals ----

bool CTesselListView::ForEachItem(bool selectedOnly, const std::function<void(CItemsSet&)>& add) {
    // A list of another kind calls add for nothing and still counts as done, so the sums built on
    // this method keep their starting value: 0 for quantities, Null for amounts.
    auto* items = dynamic_cast<CItemsSet*>(m_pRecordSet.get());
    if (!items)
        return true;
    ListRedrawOff redraw(this);
    // The selected rows are read before the set moves. A row's number in the list is also its
    // record's position in the set, which the loop below relies on.
    const std::vector<long> rows = selectedOnly ? GetSelectedRows() : std::vector<long>();
    return db::RunReported(m_document.GetApp(), [&] {
        // The walk moves the list's own record set, so its place is noted here and put back at the
        // end. A negative position means there was no current record to return to.
        const long position = items->GetAbsolutePosition();
        if (selectedOnly) {
            for (long row : rows) {
                items->SetAbsolutePosition(row);
                add(*items);
            }
        } else {
            for (items->MoveFirst(); !items->IsEOF(); items->MoveNext())
                add(*items);
        }
        if (position >= 0)
            items->SetAbsolutePosition(position);
    });
}

namespace {

// A Null quantity arrives in the field as a marker number, which would wreck a sum if it were
// added. It counts as 0.
long QuantityOf(const CItemsSet& item) {
    return item.m_Quantity == AFX_DAO_LONG_PSEUDO_NULL ? 0 : item.m_Quantity;
}

// Totals start as Null and the first valid amount replaces that Null, as adding to it would give
// no valid sum. Null, 10, Null and 5 give 15; if no item has an amount the total stays Null, which
// differs from a total of zero.
void AddAmount(COleCurrency& total, const COleCurrency& amount) {
    if (amount.GetStatus() != COleCurrency::valid)
        return;
    total = total.GetStatus() == COleCurrency::valid ? total + amount : amount;
}

} // namespace

// The sums without "Selected" in their name walk the whole set from its first record, each in a
// walk of its own, so asking for several of them reads the set several times.
long CTesselListView::SumQuantity() {
    long total = 0;
    ForEachItem(false, [&](CItemsSet& item) { total += QuantityOf(item); });
    return total;
}

// The amount counts once for each item, whatever its quantity; only the two value sums with
// "TimesQuantity" multiply.
COleCurrency CTesselListView::SumAmountPaid() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(false, [&](CItemsSet& item) { AddAmount(total, item.m_AmountPaid); });
    return total;
}

COleCurrency CTesselListView::SumCurrentValue() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(false, [&](CItemsSet& item) { AddAmount(total, item.m_CurrentValue); });
    return total;
}

COleCurrency CTesselListView::SumReplacementCost() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(false, [&](CItemsSet& item) { AddAmount(total, item.m_ReplacementCost); });
    return total;
}

COleCurrency CTesselListView::SumSoldFor() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(false, [&](CItemsSet& item) { AddAmount(total, item.m_SoldFor); });
    return total;
}

// An item without a value is passed over before the multiplication. A value of 12.50 with quantity
// 3 adds 37.50, and a value with a Null quantity adds zero.
COleCurrency CTesselListView::SumValueTimesQuantity() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(false, [&](CItemsSet& item) {
        if (item.m_CurrentValue.GetStatus() == COleCurrency::valid)
            AddAmount(total, item.m_CurrentValue * QuantityOf(item));
    });
    return total;
}

// The selected sums visit only the rows selected when the walk starts. With nothing selected this
// gives 0 and the amount sums give Null.
long CTesselListView::SumSelectedQuantity() {
    long total = 0;
    ForEachItem(true, [&](CItemsSet& item) { total += QuantityOf(item); });
    return total;
}

COleCurrency CTesselListView::SumSelectedAmountPaid() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(true, [&](CItemsSet& item) { AddAmount(total, item.m_AmountPaid); });
    return total;
}

COleCurrency CTesselListView::SumSelectedValueTimesQuantity() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(true, [&](CItemsSet& item) {
        if (item.m_CurrentValue.GetStatus() == COleCurrency::valid)
            AddAmount(total, item.m_CurrentValue * QuantityOf(item));
    });
    return total;
}

COleCurrency CTesselListView::SumSelectedReplacementCost() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(true, [&](CItemsSet& item) { AddAmount(total, item.m_ReplacementCost); });
    return total;
}

COleCurrency CTesselListView::SumSelectedSoldFor() {
    COleCurrency total = COleCurrency::Null();
    ForEachItem(true, [&](CItemsSet& item) { AddAmount(total, item.m_SoldFor); });
    return total;
}

// ---- Columns of the exports ----

std::vector<std::pair<int, wxString>> CTesselListView::GetExportColumns() {
    // The pairs follow the list's column order and keep each field code with its heading. Columns
    // without a field code and the picture column are left out, as they have no value to write as
    // text.
    std::vector<std::pair<int, wxString>> columns;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const int code = GetColumnFieldCode(c);
        if (code < 0 || code == kImageColumnId)
            continue;
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        GetColumn(c, heading);
        columns.emplace_back(code, heading.GetText());
    }
    return columns;
}

namespace {

// The set's own name for the field comes first and the header manager's is the fallback. The
// result can still be empty, which the HTML page turns into an empty cell.
wxString ColumnNameOf(CDisplayRecord& set, CHeaderMgr& headers, int code) {
    wxString name = set.GetColumnName(FieldCode(code));
    if (name.empty())
        name = headers.GetFieldNameById(code);
    return name;
}

} // namespace

std::vector<wxString> CTesselListView::ItemExportColumns() {
    // ExportStatementsTo uses these strings both as headings and as field names of the Assets
    // table, so changing one for looks would also change the field that is read. With UD1 to UD100
    // they make 117 columns.
    std::vector<wxString> columns{
        "ID",       "Invoice",        "InvoiceNum",  "Comments",        "Current Value", "DescriptiveName",
        "Quantity", "Date Purchased", "Amount Paid", "PresentLocation", "Serial Number", "Date Sold",
        "Sold For", "Want",           "Profit",      "Condition",       "Sell"};
    for (int field = 1; field <= 100; ++field)
        columns.push_back(wxString::Format("UD%d", field));
    return columns;
}

// ---- The depreciation tables ----

bool CTesselListView::CanExportDepreciationTables() const {
    // The cast repeats the test of ForEachItem, which would otherwise visit no item and leave the
    // export with nothing to write.
    return GetListType() == CItemsSet::kListKind && GetSelectedItemCount() > 0 &&
           dynamic_cast<CItemsSet*>(m_pRecordSet.get()) != nullptr;
}

void CTesselListView::ExportDepreciationTables() {
    IDepreciationExportDialog* dialog = GetDepreciationExportDialog();
    if (!dialog || !CanExportDepreciationTables())
        return;
    DepreciationExportChoice choice;
    if (!dialog->AskForTarget("Export Depreciation Tables To", wxString(), choice))
        return;
    // The sheets go into a copy of the workbook that takes its place once every one is written:
    // a failure or a cancel leaves the workbook as it was.
    CReplacedFile target(choice.path, true);
    if (!target.IsReady()) {
        AfxMessageBox(target.Error(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Each sheet rewrites the workbook: many items take a while, which the progress shows.
    std::unique_ptr<ui::IProgress> progress =
        ui::UserInterface().CreateProgress("Export Depreciation Tables");
    if (progress)
        progress->SetRange(0, GetSelectedItemCount());
    int written = 0;
    bool failed = false, cancelled = false;
    wxString failure;
    // ForEachItem has no way to stop early, so after a failure or a cancel the remaining rows are
    // still visited and return at once.
    ForEachItem(true, [&](CItemsSet& item) {
        if (failed || cancelled)
            return;
        if (progress && !progress->ShouldContinue()) {
            cancelled = true;
            return;
        }
        // The bar steps before the item is checked for depreciation data, so that it reaches its
        // end even when some of the selected items have none.
        if (progress) {
            progress->SetStatus(item.GetDisplayTitle());
            progress->StepIt();
        }
        if (!item.HasDepreciationData())
            return;
        switch (item.WriteDepreciationTable(target.TempPath(), wxString(), &failure)) {
        case CDepreciationCalc::SheetExport::Written:
            ++written;
            break;
        // An item without a schedule is no error; it is just not counted. If 5 items are selected
        // and 2 of them yield a sheet, written is 2 and the workbook is replaced.
        case CDepreciationCalc::SheetExport::NoSchedule:
            break;
        case CDepreciationCalc::SheetExport::Failed:
            failed = true;
            break;
        }
    });
    // The progress dialog goes away before a message box can appear.
    progress.reset();
    if (failed) {
        // The user knows the workbook by its own name, not by its copy's.
        failure.Replace(target.TempPath(), choice.path);
        AfxMessageBox(failure, MB_OK);
        return;
    }
    if (cancelled)
        return;
    if (written == 0) {
        AfxMessageBox("None of the selected items has a depreciation schedule: no table was exported.",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!target.Commit()) {
        AfxMessageBox(target.Error(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (choice.showAfterExport)
        m_document.GetApp().ShellOpen(choice.path, kShowNormal);
}

// ---- The HTML page ----

bool CTesselListView::CanExportToHtml() const {
    // A saved query's list is not exported.
    if (dynamic_cast<CQuery*>(m_document.GetApp().GetSelectedNode()))
        return false;
    return GetItemCount() > 0;
}

void CTesselListView::ExportToHtml() {
    CCollectApp& app = m_document.GetApp();
    if (app.GetExportsFolder().empty())
        app.CreateExportsFolder();
    // The folder may be set but no longer exist on the disk, so it is made here together with any
    // missing parent folders.
    if (!wxFileName::DirExists(app.GetExportsFolder()))
        wxFileName::Mkdir(app.GetExportsFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CExportHTMLDlg dialog(app, app, false, "htm;html", "index", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          "HTML files (.htm,.html)|*.htm;*.html||", this);
    dialog.SetInitialFolder(app.GetExportsFolder());
    if (dialog.DoModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPathName();
    wxString shown;
    bool written = false;
    {
        ui::WaitCursor wait;
        written = WriteHtmlFile(dialog, path, dialog.m_chosenColumns, shown);
    }
    const wxString folder = wxFileName(path).GetPath();
    // The page opens only if it was written, the user asked to see it and it is not packed in a
    // ZIP file. Otherwise its folder opens.
    if (written && dialog.m_bShowInBrowser && !dialog.m_bSaveInZip)
        app.ShellOpen(path, kShowNormal);
    else
        app.ShellOpen(folder, kShowNormal);
    app.SetExportsFolder(folder);
}

// Captions and field names are built side by side, so the same index means the same column in
// both. The rows then come from the list's own set through PageRows, and the result is true only
// if the page was written.
bool CTesselListView::WriteHtmlFile(const CExportHTMLDlg& dialog, const wxString& path,
                                    const std::vector<CColumnInfo*>& columns, wxString& shownPath) {
    if (!m_pRecordSet)
        return false;
    CCollectApp& app = m_document.GetApp();
    CHeaderMgr& headers = app.GetHeaderMgr();
    listexport::HtmlPageOptions options;
    if (CCoinCollObject* node = app.GetSelectedNode()) {
        options.hasTitle = true;
        options.title = node->GetTitle();
    }
    std::vector<wxString> names;
    for (CColumnInfo* column : columns) {
        wxString caption;
        app.GetFieldCaption(caption, column->GetHeadingId());
        // The application's caption for the heading wins; the column's own caption is used when
        // that one is empty.
        options.captions.push_back(caption.empty() ? column->GetCaption() : caption);
        names.push_back(ColumnNameOf(*m_pRecordSet, headers, column->GetColumnId()));
    }
    const bool notebook = app.GetAppDocument().GetSelectedNodeKind() == kNotebookKind;
    // A count of 0 makes PageRows build no picture links at all.
    options.pictureCount = dialog.m_bShowFirstPictures && !notebook ? dialog.m_nPictureCount : 0;
    options.zip = dialog.m_bSaveInZip != 0;
    if (options.zip)
        options.zipPath = listexport::ZipPathFor(path, dialog.m_strZipName);
    ListRedrawOff redraw(this);
    listexport::HtmlPageResult result;
    std::unique_ptr<ui::IProgress> progress = ui::UserInterface().CreateProgress("Export to HTML");
    const bool ran = db::RunReported(app, [&] {
        // This must come before PageRows is built, since its constructor moves the set to the
        // first row.
        const long position = m_pRecordSet->GetAbsolutePosition();
        PageRows rows(*m_pRecordSet, names, options.pictureCount, options.zip);
        result =
            listexport::WriteListHtmlPage(path, options, rows, ProgressOf(progress.get(), GetItemCount()));
        if (position >= 0)
            m_pRecordSet->SetAbsolutePosition(position);
    });
    // A cancelled export ends without a message, and so does a run that did not complete.
    if (ran && !result.written && !result.cancelled)
        AfxMessageBox(result.error, MB_OK | MB_ICONEXCLAMATION);
    shownPath = result.shownPath;
    return ran && result.written;
}

// ---- The shown rows ----

void CTesselListView::ExportRows() {
    CCollectApp& app = m_document.GetApp();
    if (!m_pRecordSet)
        return;
    if (app.GetExportsFolder().empty())
        app.CreateExportsFolder();
    const wxString filter = "Stowly Data File (*.mdb)|*.mdb|Excel Workbook (*.xlsx)|*.xlsx|"
                            "CSV (Comma delimited) (*.csv)|*.csv|Text (Tab delimited) (*.txt)|*.txt|"
                            "HTML files (*.htm)|*.htm||";
    CExportNewDlg dialog(app, false, "mdb", "*.mdb", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    dialog.SetInitialFolder(app.GetExportsFolder());
    // Item lists of the Locations tab export the items of the locations ticked in the dialog;
    // the other lists their shown rows, so they offer no locations.
    const bool byLocation = IsItemKind(m_nListKind) && dynamic_cast<CLocation*>(app.GetSelectedNode());
    if (!byLocation) {
        dialog.SetTitle("Export");
        dialog.ShowLocations(false);
    }
    if (dialog.DoModal() != wxID_OK)
        return;
    // Each pair holds the title a table is named after and the SQL statement that yields its rows.
    std::vector<std::pair<wxString, wxString>> tables;
    if (byLocation) {
        // Each ticked location becomes a table of its own, so three locations give three tables in
        // one export.
        for (CLocation* location : dialog.m_chosenLocations)
            tables.emplace_back(
                location->GetTitle(),
                m_document.BuildItemListSQL(location, *m_pRecordSet, true, nullptr, false, nullptr));
        if (tables.empty()) {
            AfxMessageBox("Tick the locations whose items are exported.", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    } else {
        CCoinCollObject* node = app.GetSelectedNode();
        // The other lists export their stored statement as a single table, named after the
        // selected node if there is one.
        tables.emplace_back(node ? node->GetTitle() : wxString("Export"), m_strStoredSQL);
    }
    // The folder is remembered only after a completed export, so a refused or cancelled one leaves
    // the setting alone.
    if (ExportStatementsTo(dialog.GetPathName(), tables))
        app.SetExportsFolder(wxFileName(dialog.GetPathName()).GetPath());
}

// The caller must have checked that the list has a record set, since the column names are looked
// up in it. The result is true only if the export was written.
bool CTesselListView::ExportStatementsTo(const wxString& path,
                                         const std::vector<std::pair<wxString, wxString>>& statements) {
    CCollectApp& app = m_document.GetApp();
    wxString refusal;
    const listexport::ExportFormat format = listexport::FormatForPath(path, &refusal);
    if (format == listexport::ExportFormat::DataFile)
        refusal = listexport::DataFileTargetRefusal(path, app.GetDataFilePath());
    // An empty refusal means that the target is accepted. For a data file the text comes from the
    // check against the data file in use.
    if (format == listexport::ExportFormat::Unsupported || !refusal.empty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CHeaderMgr& headers = app.GetHeaderMgr();
    std::vector<wxString> captions, names;
    if (format == listexport::ExportFormat::Xlsx && IsItemKind(m_nListKind)) {
        // A workbook of items holds the item export's own columns, headed by their names.
        for (const wxString& column : ItemExportColumns()) {
            captions.push_back(column);
            // The table name and the brackets make names with blanks usable as fields, as in
            // [Assets].[Serial Number].
            names.push_back("[Assets].[" + column + "]");
        }
    } else {
        for (const auto& [code, caption] : GetExportColumns()) {
            captions.push_back(caption);
            names.push_back(ColumnNameOf(*m_pRecordSet, headers, code));
        }
    }
    // The names live outside the loop below, so a name changed after a clash holds for the next
    // attempt.
    std::vector<wxString> tableNames;
    for (const auto& statement : statements)
        tableNames.push_back(listexport::SafeTableName(statement.first));

    ui::WaitCursor wait;
    // The loop runs again only after a name clash that the user has resolved; any other outcome
    // returns. Each attempt builds its row sources and its progress dialog anew.
    for (;;) {
        listexport::ExportOutcome outcome;
        std::unique_ptr<ui::IProgress> progress;
        const bool ran = db::RunReported(app, [&] {
            // The tables point at the row sources owned here, so both must last until WriteExport
            // returns. Each source is allocated on its own and keeps its address when the vector
            // grows.
            std::vector<std::unique_ptr<listexport::CStatementRows>> sources;
            std::vector<listexport::ExportTable> tables;
            for (size_t t = 0; t < statements.size(); ++t) {
                sources.push_back(std::make_unique<listexport::CStatementRows>(
                    app.GetDatabase(), statements[t].second, captions, names));
                tables.push_back({tableNames[t], sources.back().get()});
            }
            progress = ui::UserInterface().CreateProgress("Export");
            if (progress)
                progress->SetStatus(wxFileName(path).GetFullName());
            // The list's row count serves as the range for a single statement only. For several
            // statements it says nothing about their total, so 0 is passed.
            outcome = listexport::WriteExport(
                path, format, tables,
                ProgressOf(progress.get(), statements.size() == 1 ? GetItemCount() : 0));
        });
        // The dialog is closed before a message or the question for another name appears.
        progress.reset();
        if (!ran)
            return false;
        switch (outcome.result) {
        case listexport::ExportResult::Written:
            return true;
        case listexport::ExportResult::Cancelled:
            return false;
        case listexport::ExportResult::Failed:
            AfxMessageBox(outcome.message, MB_OK | MB_ICONEXCLAMATION);
            return false;
        case listexport::ExportResult::TableExists: {
            // Another name for the table that is there already, or the export ends.
            CExportTableDlg clash(outcome.clashingTable, wxFileName(path).GetFullName(), this);
            if (clash.DoModal() != wxID_OK)
                return false;
            // Names are compared without regard to case, so "Vault" matches a clash reported as
            // "vault". The new name goes through the same clean-up as the first ones, and the
            // other tables keep theirs.
            for (wxString& name : tableNames)
                if (name.CmpNoCase(outcome.clashingTable) == 0)
                    name = listexport::SafeTableName(clash.m_strTableName);
            // This leaves the switch but not the loop, which starts the next attempt with the
            // changed name.
            break;
        }
        }
    }
}
