/*
 * Builds the HTML page of one item, along with smaller lists of links, and writes the page to a
 * file. The page is one string that grows from the title through the field table and linked items
 * down to comments and notebook. Optional sections are built on their own and join the page only
 * when an empty string, a count or a found flag does not rule them out. Names missing from the
 * item come from the lookup app, and linked items are read through the item's own database.
 */
#include "domain/details/ItemDetailPage.h"

#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "data/datafile/DaoVariantText.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/details/HtmlBuildingBlocks.h"
#include "domain/details/LinkSchemes.h"
#include "domain/details/RecordSections.h"
#include "platform/dao/DaoConstants.h"
#include "platform/markup/HtmlEscape.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/LookupApp.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

using markup::HtmlEscaped;

namespace details {

namespace {

constexpr unsigned int IDS_COMMENTS = 431;
constexpr int kFirstPageImages = 4;

using record_sections::IsKeySet;

wxString DateOnly(const COleDateTime& date) {
    // An invalid date and one at or before day 0 (30 December 1899) count as not set and give an
    // empty text, which drops the field's row from the table.
    if (!date.IsValid() || static_cast<double>(date) <= 0)
        return wxString();
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

wxString DateAndTime(const COleDateTime& date) {
    if (!date.IsValid() || static_cast<double>(date) <= 0)
        return wxString();
    return date.Format(0);
}

wxString Money(const COleCurrency& amount) {
    wxString text;
    CAppCore::FormatCurrency(amount, text, 0);
    return text;
}

wxString Caption(unsigned int captionId) {
    return DefaultItemRecordServices().GetFieldCaption(captionId);
}

// The joined name, else the name looked up by a non-zero key.
wxString JoinedOrLookedUp(const wxString& joined, long key, wxString (CLookupApp::*lookup)(long)) {
    CLookupApp* app = AfxGetLookupApp();
    // With no joined name and no key or lookup app, the empty name is returned and
    // ItemFieldTable::Link writes no row. The test of app must come before the call through it.
    if (!joined.empty() || key == 0 || !app)
        return joined;
    return (app->*lookup)(key);
}

wxString JoinedOrFound(const wxString& joined, long key, bool (CLookupApp::*lookup)(long, wxString&)) {
    CLookupApp* app = AfxGetLookupApp();
    wxString name = joined;
    if (name.empty() && key != 0 && app)
        (app->*lookup)(key, name);
    return name;
}

// The field table of the page: two fields to a row through one counter.
class ItemFieldTable {
public:
    // Keeps references only, so the item and the page must outlive this object. Use one object for
    // each HTML table, since the counter that pairs the fields starts at 0 with it.
    ItemFieldTable(CItemsSet& item, wxString& page) : item_(item), page_(page) {}

    void Field(const wxString& label, const wxString& valueFragment) {
        // An empty fragment adds nothing and leaves the counter alone, so callers can pass unset
        // fields without testing them.
        page_ += page_html::AppendTwoColumnField(item_, counter_, label, valueFragment);
    }
    void Text(const wxString& label, const wxString& text) { Field(label, HtmlEscaped(text)); }
    void TextById(unsigned int labelId, const wxString& text) { Text(LoadStringResource(labelId), text); }
    // A link in a record scheme carrying the item's own ID; no row without a name.
    void Link(const wxString& label, const char* scheme, const wxString& name) {
        // Needed because a link with an empty text is still a non-empty fragment and would get a
        // row.
        if (name.empty())
            return;
        wxString link;
        page_html::AppendSchemeLink(item_, link, scheme, name, item_.m_ID, true);
        Field(label, link);
    }

private:
    CItemsSet& item_;
    wxString& page_;
    int counter_ = 0;
};

void AppendFieldTable(CItemsSet& item, wxString& page) {
    // The order of the calls is the order on the page, two fields to a row. Empty fields are
    // passed over, so the column a field lands in depends on how many before it had a value. An
    // odd total leaves the last row open for the table end that BuildItemPageHtml writes.
    CLookupApp* lookups = AfxGetLookupApp();
    ItemFieldTable table(item, page);
    // An item stored as its own parent shows no parent link, in line with the child query, which
    // leaves out the item itself.
    if (IsKeySet(item.m_ParentItem) && item.m_ParentItem != item.m_ID)
        table.Field(LoadStringResource(352), BuildParentItemLink(item));
    table.TextById(349, item.m_DescriptiveName);
    table.Link(Caption(723), link_scheme::kManufacturer,
               JoinedOrLookedUp(item.m_CompanyName, item.m_CompanyID, &CLookupApp::GetManufacturerName));
    table.TextById(351, item.m_BrandName);
    table.TextById(358, item.m_ModelNum);
    table.Link(Caption(700), link_scheme::kLocation,
               JoinedOrFound(item.m_LocationName, item.m_LocationID, &CLookupApp::GetLocationName));
    table.Link(LoadStringResource(317), link_scheme::kCategory,
               JoinedOrFound(item.m_CategoryName, item.m_CategoryID, &CLookupApp::GetCategoryName));
    table.Link(Caption(701), link_scheme::kDept,
               JoinedOrLookedUp(item.m_DeptName, item.m_RoomID, &CLookupApp::GetRoomName));
    table.TextById(373, item.m_WarrantyType);
    table.Text(Caption(706), DateOnly(item.m_WarrantyExpire));
    table.Text("Asset#", item.m_AssetNum);
    table.Link(Caption(30), link_scheme::kSection, item.m_Section);
    table.Link(LoadStringResource(2319), link_scheme::kAccountCode, item.m_AccountCode);
    table.TextById(350, item.m_Condition);
    table.Link(Caption(749), link_scheme::kStatus, item.m_Status);
    if (IsKeySet(item.m_AssignedToVehicle) && lookups)
        table.Link("In Vehicle", link_scheme::kAssignedToVehicle, lookups->GetVehicleTitle(item.m_AssignedToVehicle));
    const wxString assignee = item.GetAssignedToText();
    // A key of -1 is treated like an unset one: the assignee appears as plain text under another
    // label instead of as an employee link.
    if (IsKeySet(item.m_AssignedToEmployee) && item.m_AssignedToEmployee != -1)
        table.Link(LoadStringResource(357), link_scheme::kEmployee, assignee);
    else
        table.TextById(356, assignee);
    // A zero amount gives no row. A negative current value is shown, while the replacement cost
    // must be above zero.
    if (item.m_CurrentValue.IsValid() && item.m_CurrentValue.m_cur != 0)
        table.TextById(377, Money(item.m_CurrentValue));
    if (item.m_ReplacementCost.IsValid() && item.m_ReplacementCost.m_cur > 0)
        table.TextById(382, Money(item.m_ReplacementCost));
    table.TextById(398, item.m_SerialNumber);
    // A quantity never stored reads as the DAO null marker, which is no number to show.
    table.TextById(374, item.m_Quantity == AFX_DAO_LONG_PSEUDO_NULL ? wxString()
                                                                     : wxString::Format("%ld", item.m_Quantity));
    table.TextById(61204, item.m_Policy);
    if (IsKeySet(item.m_InsurerID))
        table.Link(LoadStringResource(735), link_scheme::kInsurer, item.m_InsurerName);
    table.TextById(299, DateAndTime(item.m_InsuranceExpire));
    table.TextById(11, item.m_AppraisedBy);
    table.Text("ValuationDate", DateAndTime(item.m_ValuationDate));
    table.Text(Caption(726), item.m_Size);
    table.Text(Caption(7), item.m_Shape);
    table.Text(Caption(708), item.m_NumberMade);
    table.Text(Caption(728), item.m_YearMade);
    table.Text(Caption(725), item.m_MadeOf);
    table.Text(Caption(724), item.m_Color);
    // Label, scheme and array entry all follow topic, so a gap keeps the numbers: with only the
    // second key set, the page shows Group 2 with the scheme of topic 2 and no Group 1.
    const long sets[] = {item.m_SetId, item.m_SetId2, item.m_SetId3};
    for (int topic = 1; topic <= 3; ++topic) {
        const long setId = sets[topic - 1];
        if (!IsKeySet(setId))
            continue;
        // A set without a name still gives its row, with an empty link.
        wxString link;
        page_html::AppendTopicLink(item, link, lookups ? lookups->GetSetName(setId) : wxString(), item.m_ID, topic,
                                   true);
        table.Field(wxString::Format("Group %d", topic), link);
    }
    if (item.m_Sell || item.m_Want)
        table.Text("Taxable / Insured",
                   wxString(item.m_Sell ? "Yes" : "---") + " / " + (item.m_Want ? "Yes" : "---"));
    table.TextById(391, item.m_BarCode);
    table.Text("Lease Desc.", item.m_LeaseDesc);
    table.Text("Created", DateAndTime(item.m_Created));
    table.Text("Created By", item.m_CreatedBy);
    table.Text("Author", item.m_Author);
    table.Text("ASIN", item.m_ASIN);
    table.Text("Last Modified", DateAndTime(item.m_LastModified));
    table.Text("Modified By", item.m_LastModifiedBy);
    table.TextById(319, DateOnly(item.m_LeaseBegin));
    table.TextById(320, DateOnly(item.m_LeaseEnd));
    table.Text("Stowly ID", wxString::Format("%ld", item.m_ID));
    table.TextById(323, DateOnly(item.m_LastAudited));
    if (IsKeySet(item.m_LastAuditedByEmployee) && lookups)
        table.Text("Audited by", lookups->GetEmployeeName(item.m_LastAuditedByEmployee));
    ItemRecordServices& services = DefaultItemRecordServices();
    for (const ItemUserFieldCaption& entry : services.GetUserFieldList()) {
        if (!entry.newName.empty())
            wxLogTrace("stowly-details", "\r\n%s\r\n", entry.newName);
        // Without a code GetFieldText is not called, and the empty text then drops the row.
        const FieldCode code = services.GetItemFieldIndex(entry.id);
        table.Text(entry.newName, code ? item.GetFieldText(code) : wxString());
    }
}

wxString ImageLinks(CItemsSet& item, int lastPicture) {
    wxString links;
    for (int n = 1; n <= lastPicture; ++n) {
        if (!item.GetCachedImage(n))
            continue;
        const wxString path = HtmlEscaped(item.GetImagePath(n));
        // The path is joined on outside Format, so a percent sign in a file name is not taken for
        // a format code; the doubled percent sign prints one.
        links += "<a href=\"" + path + "\"><img border=\"0\" src=\"" + path +
                 wxString::Format("\" alt=\"Image %d\" width=\"25%%\"></a>", n);
    }
    return links;
}

wxString ItemNotebook(CItemsSet& item, std::size_t pageLength, bool& found) {
    const record_sections::NotebookOwner owner{item.m_ID, 0, true, true};
    return record_sections::NotebookTableHtml(item, owner, pageLength, found);
}

} // namespace

wxString BuildItemPageHtml(CItemsSet& item, bool pictures) {
    // With pictures, as WriteItemHtmlFile asks for, the page carries the first images and no
    // attachment table; without them, as shown in the view, it is the other way round.
    wxString page = "<HTML><BODY>";
    page_html::AppendPageTitle("#107896", page, item.GetDisplayTitle());
    if (pictures)
        page += BuildFirstImageLinksHtml(item);
    int purchasingFound = 0;
    int sellingFound = 0;
    // Both texts are built here but added further down, after the linked items; the counts start
    // at 0 and decide whether each text is used.
    const wxString purchasing = item.BuildPurchasingInfoHtml(purchasingFound);
    const wxString selling = item.BuildSellingInfoHtml(sellingFound);
    page += "<TABLE cellpadding=\"1\" cellspacing=\"1\" border=\"0\" width=\"100%\">\r\n";
    AppendFieldTable(item, page);
    page += "</TABLE>\r\n<br>";
    bool found = false;
    const wxString children = BuildLinkedChildAssetsHtml(item, "Linked Child Assets", found, item.m_ID);
    if (found)
        page += children;
    if (purchasingFound)
        page += purchasing + "<br>";
    if (sellingFound)
        page += selling + "<br>";
    if (!pictures) {
        // The child builder may have left the flag true, so it is cleared before each further use;
        // otherwise a section without content could be added.
        found = false;
        const wxString attachments = record_sections::BuildAttachmentsTable(
            item, "Related Links and Attachments", found, record_sections::kItemAttachmentType, item.m_ID, true);
        if (found)
            page += attachments;
    }
    if (!item.m_Comments.empty())
        page_html::AppendTextSectionById(item, page, IDS_COMMENTS, item.m_Comments);
    found = false;
    // The notebook builder is given the length of all that stands above it, so this call must stay
    // after the other sections have been appended.
    const wxString notebook = ItemNotebook(item, page.length(), found);
    if (found)
        page += notebook + "<br>";
    return page + "</BODY></HTML>";
}

wxString BuildParentItemLink(CItemsSet& item) {
    // The link stays empty when the parent is not found, and the field table then leaves out the
    // parent row.
    wxString link;
    CDaoRecordset parent(item.m_pDatabase);
    db::RunReported([&] {
        parent.Open(dbOpenSnapshot,
                    wxString::Format("SELECT ID, AssetNum, DescriptiveName FROM [Assets] WHERE [Assets].ID = %ld "
                                     "ORDER BY DescriptiveName;",
                                     item.m_ParentItem),
                    dbForwardOnly | dbReadOnly);
        // This return leaves only the lambda, so the recordset is still closed below.
        if (parent.IsEOF())
            return;
        const wxString description = DaoVariantToText(parent.GetFieldValue("DescriptiveName"));
        page_html::AppendAssetLinkWithNote(item, link, description, DaoVariantToText(parent.GetFieldValue("AssetNum")),
                                           DaoVariantToText(parent.GetFieldValue("ID")), true);
    });
    db::CloseQuietly(parent);
    return link;
}

wxString BuildLinkedChildAssetsHtml(CItemsSet& item, const wxString& title, bool& found, long parentId) {
    // found is only set to true here, so the caller clears it first. With no children the result
    // is still a table holding the title, which is why the caller must look at found before using
    // it.
    wxString table = "<TABLE cellpadding=1 cellspacing=2 border=0 width=\"100%\">\r\n";
    table += "<tr valign=\"middle\"><td bgcolor=\"#dddddd\" height=\"20\" colspan=\"4\" align=\"center\" "
             "width=\"100%\"><font face=\"Arial, Verdana, Helvetica, sans-serif\" size=\"2\" color=\"#000000\"><b>";
    table += HtmlEscaped(title) + "</b></font></td></tr>";
    CDaoRecordset children(item.m_pDatabase);
    const bool read = db::RunReported([&] {
        // The second condition keeps out an item stored as its own parent, which would otherwise
        // be listed as its own child. Forward-only reading is enough because the loop passes over
        // the rows once.
        children.Open(dbOpenSnapshot,
                      wxString::Format("SELECT ID, AssetNum, DescriptiveName FROM [Assets] WHERE "
                                       "[Assets].ParentItem = %ld AND ID <> %ld ORDER BY DescriptiveName;",
                                       parentId, parentId),
                      dbForwardOnly | dbReadOnly);
        if (children.IsEOF())
            return;
        found = true;
        table += "<tr>";
        for (int k = 0; !children.IsEOF(); ++k, children.MoveNext()) {
            // A new row starts at k = 0, 4, 8 and so on, matching the title cell that spans four
            // columns: five children give a row of four and a row of one.
            if (k % 4 == 0)
                table += "</tr><tr>";
            page_html::AppendAssetLinkCellWithNote(item, table,
                                                   DaoVariantToText(children.GetFieldValue("DescriptiveName")),
                                                   DaoVariantToText(children.GetFieldValue("AssetNum")),
                                                   DaoVariantToText(children.GetFieldValue("ID")), true);
        }
        table += "</tr>";
    });
    db::CloseQuietly(children);
    // A read that failed part way leaves an unfinished table, so the text is dropped as a whole.
    if (!read)
        return wxString();
    return table + "</TABLE>\r\n";
}

wxString BuildFirstImageLinksHtml(CItemsSet& item) {
    return ImageLinks(item, kFirstPageImages);
}

wxString BuildAllImageLinksHtml(CItemsSet& item) {
    return ImageLinks(item, CDisplayRecord::kPictureSlots);
}

wxString BuildItemThumbnailLinksHtml(CItemsSet& item, int width, bool cells, bool bareNames) {
    wxString links = cells ? "<td>" : "";
    for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n) {
        if (item.GetCachedImage(n)) {
            wxString thumbnail = item.GetThumbnailPath(n);
            // Only the thumbnail's source is cut to its file name; the link keeps the full image
            // path. A browser resolves a bare name against the page's own folder, so such a page
            // has to lie beside the thumbnails.
            if (bareNames)
                thumbnail = wxFileName(thumbnail).GetFullName();
            links += "<a href=\"file://" + HtmlEscaped(item.GetImagePath(n)) + "\"><img border=\"0\" src=\"" +
                     HtmlEscaped(thumbnail) +
                     wxString::Format("\" alt=\"Image %d\" width=\"%d\"></a>", n, width);
        }
        // With cells, a slot without a picture still gets its cell, so the number of columns is
        // the same for every item. The last slot only closes its cell; the caller supplies the row
        // tags.
        if (cells)
            links += n < CDisplayRecord::kPictureSlots ? "</td><td>" : "</td>";
    }
    return links;
}

wxString WriteItemHtmlFile(CItemsSet& item, wxString& page) {
    // page is assigned only after the file has been written and closed, so a failure leaves the
    // caller's text as it was.
    CAppCore* app = AfxGetAppCore();
    if (!app)
        return wxString();
    const wxString path = paths::Join(app->MakeProductFolder("HTML"), wxString::Format("Item_%ld.htm", item.m_ID));
    if (wxFileName::FileExists(path) && !wxRemoveFile(path))
        return path;
    const wxString built = BuildItemPageHtml(item, true);
    wxLogTrace("stowly-details", "\r\n%s\r\n", built);
    wxFile file;
    if (!file.Create(path, true))
        return wxString();
    wxMBConvUTF16LE utf16;
    std::size_t bytes = 0;
    // bytes receives the encoded size without a terminator, two bytes for each UTF-16 unit: the
    // text AB gives 4.
    const wxCharBuffer buffer = utf16.cWC2MB(built.wc_str(), built.length(), &bytes);
    // The byte-order mark tells the browser the encoding: without it a browser here reads the
    // UTF-16 bytes as a single-byte text and shows the page garbled.
    static const unsigned char kByteOrderMark[] = {0xFF, 0xFE};
    // Mark, text and close run in this order and stop at the first that fails. Close is part of
    // the test because a write error can surface only then.
    if (bytes == wxCONV_FAILED || !file.Write(kByteOrderMark, sizeof kByteOrderMark) ||
        !file.Write(buffer.data(), bytes) || !file.Close()) {
        AfxMessageBox(wxString::Format("The page file %s could not be written.", path), MB_OK | MB_ICONEXCLAMATION);
        return wxString();
    }
    page = built;
    return path;
}

} // namespace details
