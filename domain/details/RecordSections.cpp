/*
 * Builds the HTML sections that detail pages share: attachments, notebook entries, picture links
 * and assigned items. Each table builder queries the database by the owner's key, reads the rows
 * inside a reported operation, closes the recordset and gives an empty text when the read failed.
 * `found` is set to true when there are rows and is never cleared here, so the caller sets it to
 * false first. The attachment and notebook builders return their opening markup even without rows,
 * so their callers must look at `found` before using the text.
 */
#include "domain/details/RecordSections.h"

#include "core/Formatters.h"
#include "data/datafile/DaoVariantText.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/details/HtmlBuildingBlocks.h"
#include "platform/dao/DaoConstants.h"
#include "platform/markup/HtmlEscape.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/NotebookItemSet.h"

#include <iterator>
#include <memory>
#include <wx/log.h>

using markup::HtmlEscaped;

namespace record_sections {

namespace {

constexpr unsigned int IDS_ITEM_NOTEBOOK = 390;
constexpr unsigned int IDS_ASSET_COUNT = 21;
constexpr unsigned int IDS_SHOWING_20_OF = 22;
// The notebook stops at whichever limit comes first: this number of rows, or the character count
// below, which covers the whole page and not just the table.
constexpr int kMostNotebookRows = 26;
constexpr std::size_t kNotebookPageLimit = 29000;
constexpr int kMostAssetCells = 20;

CDaoDatabase* AppDatabase() {
    CDataFileApp* app = AfxGetDataFileApp();
    return app ? app->GetDatabase() : nullptr;
}

wxString DateText(const COleDateTime& date, unsigned long flags) {
    return date.IsValid() ? date.Format(flags) : wxString();
}

wxString MoneyText(const COleCurrency& amount) {
    wxString text;
    formatters::FormatCurrency(amount, text, 1);
    return text;
}

wxString DealerName(long id) {
    CLookupApp* app = AfxGetLookupApp();
    return app && IsKeySet(id) ? app->GetDealerName(id) : wxString();
}

// An employee wins over a customer, and the free text is used only when neither key is set or
// there is no application object. With employee 5 and customer 9 the entry shows the name of
// employee 5.
wxString AssigneeText(const CNotebookItemSet& entry) {
    CLookupApp* app = AfxGetLookupApp();
    if (app && IsKeySet(entry.m_AssignedToEmployee))
        return app->GetEmployeeName(entry.m_AssignedToEmployee);
    if (app && IsKeySet(entry.m_AssignedToCustomer))
        return app->GetCustomerName(entry.m_AssignedToCustomer);
    return entry.m_AssignedTo;
}

// Opens the owner's attachments; false after a reported error.
bool OpenAttachments(CAttachmentsSet& set, long attachmentType, long parentId) {
    return db::RunReported([&] {
        set.Open(dbOpenSnapshot, AttachmentQuerySql(attachmentType, parentId),
                 dbForwardOnly | dbSeeChanges | dbReadOnly);
    });
}

// Reads every attachment of the owner into the cells; false after a reported error.
template <typename AppendCell>
bool AppendAttachmentRows(long attachmentType, long parentId, bool& found, wxString& page, AppendCell&& appendCell) {
    CAttachmentsSet set(AppDatabase());
    if (!OpenAttachments(set, attachmentType, parentId))
        return false;
    // The early return for an empty set leaves only the lambda, so having no attachments counts as
    // a successful read with `found` untouched.
    const bool read = db::RunReported([&] {
        if (set.IsEOF())
            return;
        found = true;
        page += "<tr>";
        // Four attachments go in a row. With five, the break comes before index 4 and the fifth
        // stands alone in the second row. The test for `i > 0` keeps the first row from being
        // closed while empty.
        for (int i = 0; !set.IsEOF(); ++i, set.MoveNext()) {
            if (i > 0 && i % 4 == 0)
                page += "</tr><tr>";
            appendCell(set);
        }
        page += "</tr>";
    });
    // Runs after a failed read as well, before the result is returned, so the set does not stay
    // open.
    db::CloseQuietly(set);
    return read;
}

// The column order must match the cell order in NotebookRowHtml. Without the odometer the Vendor
// column grows from 15 to 20 percent, taking over the 5 percent of the dropped column, so both
// layouts add up to 100.
wxString NotebookHeadingRows(bool withOdometer) {
    const wxString font = "<font face=\"Arial, Verdana, Helvetica, sans-serif\" size=\"4\" color=\"#000000\"><b>";
    wxString rows = "<tr><td colspan=\"13\" align=\"center\" bgcolor=\"#CCCCFF\" width=\"100%\">" + font +
                    LoadStringResource(IDS_ITEM_NOTEBOOK) + "</b></font></td></tr>";
    rows += "<tr bgcolor=\"#CCCCFF\">" + font;
    rows += "<th width=\"5%\">Date</td><th width=\"20%\">Description</td><th width=\"10%\">Type</td>"
            "<th width=\"5%\">Due</td><th width=\"5%\">Completed</td><th width=\"10%\">Invoice Date</td>";
    if (withOdometer)
        rows += "<th width=\"15%\">Vendor</td><th width=\"5%\">Invoice</td><th width=\"5%\">Odometer</td>";
    else
        rows += "<th width=\"20%\">Vendor</td><th width=\"5%\">Invoice</td>";
    rows += "<th width=\"15%\">Assigned To</td><th width=\"5%\">Cost</td></b></font></tr>";
    return rows;
}

// Item entries may have a parent type of 0 or null, and null needs its own test because it never
// equals 0 in SQL. The newest entries come first, so the limits in NotebookTableHtml cut off the
// oldest ones.
wxString NotebookQuerySql(const NotebookOwner& owner) {
    wxString sql = wxString::Format("SELECT * FROM NotebookItems WHERE [NotebookItems].ParentItemID = %ld",
                                    owner.parentId);
    if (owner.isItem)
        sql += " AND ([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL)";
    else
        sql += wxString::Format(" AND [NotebookItems].ParentItemType = %ld", owner.recordKind);
    return sql + " ORDER BY ItemDate DESC;";
}

// "ID:17 Asset#:A-17 - name -  Status: In Use", the parts that have a value.
wxString AssetCellText(CDaoRecordset& set) {
    wxString text = "ID:" + DaoVariantToText(set.GetFieldValue("ID"));
    const wxString assetNumber = DaoVariantToText(set.GetFieldValue("AssetNum"));
    const wxString status = DaoVariantToText(set.GetFieldValue("Status"));
    const wxString description = DaoVariantToText(set.GetFieldValue("DescriptiveName"));
    if (!assetNumber.empty())
        text += " Asset#:" + assetNumber;
    if (!description.empty())
        text += " - " + description;
    if (!status.empty())
        text += " -  Status: " + status;
    return text;
}

} // namespace

// A key is unset when it is 0 or the value that DAO field exchange uses for a null long. Testing
// for zero alone would send null keys on to the name lookups.
bool IsKeySet(long value) {
    return value != 0 && value != AFX_DAO_LONG_PSEUDO_NULL;
}

wxString NotebookRowHtml(CDisplayRecord& record, const CNotebookItemSet& entry, bool withOdometer) {
    wxString cells[] = {DateText(entry.m_ItemDate, 0),
                        entry.m_Description,
                        entry.m_Type,
                        DateText(entry.m_DueDate, COleDateTime::VAR_DATEVALUEONLY),
                        DateText(entry.m_CompletionDate, COleDateTime::VAR_DATEVALUEONLY),
                        DateText(entry.m_InvoiceDate, COleDateTime::VAR_DATEVALUEONLY),
                        DealerName(entry.m_Vendor),
                        entry.m_Invoice,
                        entry.m_Odometer,
                        AssigneeText(entry),
                        MoneyText(entry.m_Cost)};
    // Index of the odometer in the list above, so it must change when a cell is added or moved
    // before it. Without the odometer the loop goes from cell 7 to cell 9 and writes ten cells, as
    // many as the shorter heading has.
    constexpr int kOdometerCell = 8;
    wxString row = "<tr>\r\n";
    for (int cell = 0; cell < static_cast<int>(std::size(cells)); ++cell) {
        if (cell == kOdometerCell && !withOdometer)
            continue;
        row += "<td bgcolor=\"#D3DFED\">";
        page_html::AppendStyledHtmlText(row, HtmlEscaped(cells[cell]), record.m_lfValue,
                                        record.m_crValueText);
        row += "</td>\r\n";
    }
    return row + "</tr>\r\n";
}

wxString AttachmentQuerySql(long attachmentType, long parentId) {
    wxString sql = wxString::Format("SELECT * FROM Attachments WHERE [Attachments].ParentItemID = %ld", parentId);
    if (attachmentType != kItemAttachmentType)
        return sql + wxString::Format(" AND [Attachments].AttachmentType = %ld ORDER BY Description;", attachmentType);
    // For items, file and link attachments are fetched together. The parentheses are needed
    // because AND binds tighter than OR: without them the link attachments of every parent would
    // be returned.
    return sql + wxString::Format(" AND ([Attachments].AttachmentType = %ld OR [Attachments].AttachmentType = %ld) "
                                  "ORDER BY Description;",
                                  kItemAttachmentType, kItemLinkAttachmentType);
}

wxString BuildAttachmentsTable(CDisplayRecord& record, const wxString& title, bool& found, long attachmentType,
                               long parentId, bool withScheme) {
    wxString page = "<TABLE cellpadding=1 cellspacing=2 border=0 width=\"100%\">\r\n";
    page += "<tr valign=\"middle\"><td bgcolor=\"#4c9900\" height=\"20\" colspan=\"4\" align=\"center\" "
            "width=\"100%\"><font face=\"Arial, Verdana, Helvetica, sans-serif\" size=\"2\" color=\"#FFFFFF\"><b>";
    page += HtmlEscaped(title) + "</b></font></td></tr>";
    const bool read = AppendAttachmentRows(attachmentType, parentId, found, page, [&](CAttachmentsSet& set) {
        page_html::AppendFileLinkCell(record, page, set.m_Description, set.m_Path, set.m_Notes, withScheme);
    });
    if (!read)
        return wxString();
    return page + "</TABLE>\r\n";
}

// Unlike BuildAttachmentsTable, this gives a complete document without a title row, takes its
// spacing and border from the record's scaled settings, and writes the targets without the link
// scheme.
wxString BuildAttachmentsHtml(CDisplayRecord& record, bool& found, long attachmentType, long parentId) {
    wxString page = "<html><body>";
    page += wxString::Format(
        "<TABLE cellpadding=%d cellspacing=%d border=%d bordercolor=\"#999999\" width=\"100%%\">\r\n",
        record.GetScaledCellPadding(), record.GetScaledCellSpacing(), record.GetScaledBorder());
    const bool read = AppendAttachmentRows(attachmentType, parentId, found, page, [&](CAttachmentsSet& set) {
        AppendAttachmentCells(record, page, set.m_Description, set.m_Path, set.m_Notes, false);
    });
    if (!read)
        return wxString();
    return page + "</TABLE></body></html>";
}

// Writes two cells for each attachment, the link and then the notes. The notes also become the
// link's tooltip, and that attribute is left out when they are empty.
void AppendAttachmentCells(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& target,
                           const wxString& title, bool withScheme) {
    wxString anchor = "<a ";
    if (!title.empty())
        anchor += " TITLE=\"" + HtmlEscaped(title) + "\" ";
    anchor += "href=\"" + wxString(withScheme ? "trovellalink:" : "") + HtmlEscaped(target) + "\">" +
              HtmlEscaped(text) + "</a>";
    page += "<td>";
    page_html::AppendStyledHtmlText(page, anchor, record.m_lfValue, record.m_crValueText);
    page += "</td><td>";
    page_html::AppendStyledHtmlText(page, HtmlEscaped(title), record.m_lfValue, record.m_crValueText);
    page += "</td>";
}

wxString BuildImagesHtml(CDisplayRecord& record, int width, int count) {
    wxString links;
    for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n) {
        // Picture 1 ignores `count` and needs only a loaded image; the later slots also need
        // `count` to reach their number. A count of 3 allows slots 1 to 3, since for slot 4 the
        // test 3 <= 3 skips it. An empty slot is passed over and the others keep their numbers.
        if (!record.GetCachedImage(n) || (n >= 2 && count <= n - 1))
            continue;
        const wxString path = HtmlEscaped(record.GetImagePath(n));
        // The source attribute is closed, so the picture is found and TARGET stays an attribute.
        links += "<a href=\"file://" + path + "\"><img border=\"0\" src=\"" + path + "\"" +
                 wxString::Format(" TARGET=\"_new\" alt=\"Image %d\" width=\"%d\"></a>", n, width);
    }
    return links;
}

wxString NotebookTableHtml(CDisplayRecord& record, const NotebookOwner& owner, std::size_t pageLength, bool& found) {
    wxString section = "<a name=\"Notebook\"></a>";
    section += wxString::Format(
        "<TABLE cellpadding=%d cellspacing=%d border=%d bordercolor=\"#999999\" width=\"100%%\">\r\n", 2, 1, 0);
    section += NotebookHeadingRows(owner.withOdometer);
    CNotebookItemSet entries(AppDatabase());
    const bool read = db::RunReported([&] {
        entries.Open(dbOpenSnapshot, NotebookQuerySql(owner), dbForwardOnly | dbSeeChanges | dbReadOnly);
        if (!entries.IsEOF())
            found = true;
        for (int rows = 0; !entries.IsEOF(); entries.MoveNext()) {
            const wxString row = owner.withOdometer ? record.AppendNotebookRowHtml(entries)
                                                    : NotebookRowHtml(record, entries, false);
            section += row;
            // The row is already in the section and its length is added once more, which keeps
            // room for another row of that size. With 28000 characters before the table, a section
            // of 700 and a row of 400, the sum is 29100 and the loop stops. The first row is
            // written even when the page is already over the limit.
            if (pageLength != 0 && pageLength + section.length() + row.length() > kNotebookPageLimit)
                break;
            if (++rows >= kMostNotebookRows)
                break;
        }
    });
    db::CloseQuietly(entries);
    if (!read)
        return wxString();
    return section + "</TABLE>\r\n";
}

// `column` and `key` go straight into the SQL, so `column` must be a fixed name from the code and
// not entered text. Items in the deleted and disposed locations are left out.
wxString AssignedAssetsTableHtml(CDisplayRecord& record, unsigned int titleId, const wxString& column, long key,
                                 bool& found) {
    CDataFileApp* app = AfxGetDataFileApp();
    if (!app)
        return wxString();
    const wxString sql = wxString::Format(
        "SELECT ID, AssetNum, Status, DescriptiveName FROM [Assets] WHERE %s = %ld AND [LocationID] <> %ld "
        "AND [LocationID] <> %ld",
        column, key, app->GetDeletedItemsLocationID(), app->GetDisposedLocationID());
    CDaoRecordset assets(app->GetDatabase());
    wxString table;
    bool any = false;
    const bool read = db::RunReported([&] {
        assets.Open(dbOpenDynaset, sql, dbSeeChanges);
        if (assets.IsEOF())
            return;
        any = true;
        // A DAO dynaset counts only the records visited so far, so the set is run to its end
        // before the count is read and then moved back for the loop.
        assets.MoveLast();
        const long count = assets.GetRecordCount();
        assets.MoveFirst();
        const wxString countText = wxString::Format("%ld", count);
        // The heading gives the full count even when the table is cut. With 35 items it uses the
        // string for a shortened list and 20 cells follow; with exactly 20 it uses the plain
        // count.
        const wxString title = LoadStringResource(titleId) + " - " +
                               FormatStringResource(count > kMostAssetCells ? IDS_SHOWING_20_OF : IDS_ASSET_COUNT,
                                                    countText);
        table = "<TABLE cellpadding=1 cellspacing=2 border=0 width=\"100%\">\r\n";
        table += "<tr valign=\"middle\"><td bgcolor=\"#ff3333\" height=\"20\" colspan=\"2\" align=\"center\" "
                 "width=\"100%\"><font face=\"Arial, Verdana, Helvetica, sans-serif\" size=\"2\" "
                 "color=\"#FFFFFF\"><b>";
        table += HtmlEscaped(title) + "</b></font></td></tr><tr>";
        for (int cells = 0; !assets.IsEOF() && cells < kMostAssetCells; ++cells, assets.MoveNext()) {
            if (cells % 2 == 0)
                table += "</tr><tr>";
            page_html::AppendAssetLinkCell(record, table, AssetCellText(assets),
                                           DaoVariantToText(assets.GetFieldValue("ID")), true);
        }
        table += "</tr>";
    });
    db::CloseQuietly(assets);
    if (!read || !any)
        return wxString();
    // Set only after the whole read succeeded, so an error halfway leaves `found` as the caller
    // passed it and the partly built table is dropped.
    found = true;
    return table + "</TABLE>\r\n";
}

} // namespace record_sections
