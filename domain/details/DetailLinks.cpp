/*
 * Turns a click on a detail page into a move of the navigation, an opened file or a browser
 * launch. Dispatch compares the address with the scheme words in a fixed order and passes the text
 * after the matching word to that scheme's handler. Record and topic links read the item's row,
 * select a node from its fields and then select the item, which is left alone when the node cannot
 * be selected. The dispatcher holds nothing but a reference to the navigator, which must outlive
 * it.
 */
#include "domain/details/DetailLinks.h"

#include "core/app/AppCore.h"
#include "core/app/DesktopAddresses.h"
#include "data/datafile/DataFileApp.h"
#include "domain/details/LinkSchemes.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AttachmentOrigins.h"

#include <cwctype>
#include <functional>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace details {

namespace {

using Navigator = IDetailLinkNavigator;
// What a record link selects, given the item it names.
using NodeSelector = std::function<bool(Navigator&, const CItemsSet&)>;

// One record link: its scheme word and the selector to run. The selector gets an opened set
// standing on the item's row, so it can read the fields without a check.
struct RecordLink {
    const char* scheme;
    NodeSelector select;
};

// Dispatch matches these by prefix from top to bottom, so a scheme that begins with another
// scheme's text must stand before it. A new record link needs just an entry here, since Dispatch
// and FollowRecordLink both read this table.
const RecordLink kRecordLinks[] = {
    {link_scheme::kAssetItem,
     [](Navigator& n, const CItemsSet& i) {
         // The item link passes location, room and category. The location and dept links below
         // call the same selector with 0 for the levels they leave out.
         return n.SelectLocationOrCategoryNode(i.m_LocationID, i.m_RoomID, i.m_CategoryID);
     }},
    {link_scheme::kCategory, [](Navigator& n, const CItemsSet& i) { return n.SelectCategoryNode(i.m_CategoryID); }},
    {link_scheme::kLocation,
     [](Navigator& n, const CItemsSet& i) { return n.SelectLocationOrCategoryNode(i.m_LocationID, 0, 0); }},
    {link_scheme::kDept,
     [](Navigator& n, const CItemsSet& i) { return n.SelectLocationOrCategoryNode(i.m_LocationID, i.m_RoomID, 0); }},
    {link_scheme::kManufacturer,
     [](Navigator& n, const CItemsSet& i) { return n.SelectManufacturerNode(i.m_CompanyID); }},
    {link_scheme::kSection, [](Navigator& n, const CItemsSet& i) { return n.SelectSectionNode(i.m_Section); }},
    {link_scheme::kAssignedTo,
     [](Navigator& n, const CItemsSet& i) { return n.SelectAssignedToNode(i.m_PresentLocation); }},
    {link_scheme::kAccountCode,
     [](Navigator& n, const CItemsSet& i) { return n.SelectAccountCodeNode(i.m_AccountCode); }},
    {link_scheme::kInvoice, [](Navigator& n, const CItemsSet& i) { return n.SelectInvoiceNode(i.m_Invoice); }},
    {link_scheme::kStatus, [](Navigator& n, const CItemsSet& i) { return n.SelectStatusNode(i.m_Status); }},
    {link_scheme::kVendor, [](Navigator& n, const CItemsSet& i) { return n.SelectVendorNode(i.m_DealerId); }},
    {link_scheme::kCustomer, [](Navigator& n, const CItemsSet& i) { return n.SelectCustomerNode(i.m_CustomerID); }},
    {link_scheme::kEmployee,
     [](Navigator& n, const CItemsSet& i) { return n.SelectBeneficiaryNode(i.m_AssignedToEmployee); }},
    {link_scheme::kInsurer, [](Navigator& n, const CItemsSet& i) { return n.SelectInsurerNode(i.m_InsurerID); }},
    {link_scheme::kVehicle,
     [](Navigator& n, const CItemsSet& i) { return n.SelectVehicleNode(i.m_AssignedToVehicle); }},
    {link_scheme::kAssignedToCustomer,
     [](Navigator& n, const CItemsSet& i) { return n.SelectAssignedCustomerNode(i.m_AssignedToCustomer); }},
    {link_scheme::kAssignedToVehicle,
     [](Navigator& n, const CItemsSet& i) { return n.SelectVehicleNode(i.m_AssignedToVehicle); }},
};

// Indexed by topic number less one.
const char* const kTopicSchemes[] = {link_scheme::kTopic1, link_scheme::kTopic2, link_scheme::kTopic3};

// The item of that ID, opened; null when no row has it or after a reported error.
std::unique_ptr<CItemsSet> OpenItem(long itemId) {
    CDataFileApp* app = AfxGetDataFileApp();
    if (!app || !app->GetDatabase())
        return nullptr;
    auto item = std::make_unique<CItemsSet>(app->GetDatabase());
    // A successful open is not enough: an ID without a row leaves the set at its end, and reading
    // its fields would then be wrong.
    if (!item->OpenByID(itemId) || !item->IsOpen() || item->IsEOF())
        return nullptr;
    return item;
}

bool StartsWith(const wxString& text, const char* prefix, wxString& rest) {
    // The rest is written on a match alone, and the comparison is case-sensitive.
    return text.StartsWith(prefix, &rest);
}

} // namespace

// " -42abc" gives -42, "+7" gives 7 and "abc" gives 0. Callers take 0 as no item, so a link with
// such an argument does nothing.
long ParseLinkId(const wxString& argument) {
    std::size_t at = 0;
    while (at < argument.length() && std::iswspace(static_cast<wint_t>(argument[at].GetValue())))
        ++at;
    bool negative = false;
    if (at < argument.length() && (argument[at] == '+' || argument[at] == '-'))
        negative = argument[at++] == '-';
    long value = 0;
    for (; at < argument.length() && argument[at] >= '0' && argument[at] <= '9'; ++at) {
        const long digit = argument[at].GetValue() - '0';
        // An argument too long for a key reads as no key.
        if (value > (2147483647L - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

bool IsDesktopAddress(const wxString& address) {
    // The namespace must be written out: without it the function would call itself.
    return desktop::IsDesktopAddress(address);
}

LinkOutcome DetailLinkDispatcher::Dispatch(const wxString& address, CDisplayRecord* shownRecord) {
    wxString argument;
    if (StartsWith(address, link_scheme::kBuildDetails, argument)) {
        OpenFullPage(shownRecord);
        return LinkOutcome::Cancelled;
    }
    for (int topic = 1; topic <= 3; ++topic) {
        if (StartsWith(address, kTopicSchemes[topic - 1], argument)) {
            // Without a usable ID nothing is selected, yet the click still counts as followed. The
            // same holds for record links, whose success is not looked at either.
            if (const long id = ParseLinkId(argument))
                FollowTopicLink(id, topic);
            return LinkOutcome::Followed;
        }
    }
    for (const RecordLink& link : kRecordLinks) {
        if (StartsWith(address, link.scheme, argument)) {
            if (const long id = ParseLinkId(argument))
                FollowRecordLink(link.scheme, id);
            return LinkOutcome::Followed;
        }
    }
    if (StartsWith(address, link_scheme::kFile, argument)) {
        // The argument is a path or web address here, so it is passed on as text and not read as a
        // number.
        OpenAttachment(argument);
        return LinkOutcome::Cancelled;
    }
    if (address.StartsWith("#"))
        return LinkOutcome::Ordinary;
    // Whatever reaches this point is cancelled, launched or not, so the view does not load the
    // address itself.
    if (IsDesktopAddress(address))
        ui::UserInterface().LaunchDefaultBrowser(address);
    return LinkOutcome::Cancelled;
}

bool DetailLinkDispatcher::FollowRecordLink(const char* scheme, long itemId) {
    for (const RecordLink& link : kRecordLinks) {
        // Compares the text and not the pointers, so a scheme word from elsewhere finds its entry
        // too.
        if (wxString(link.scheme) != scheme)
            continue;
        std::unique_ptr<CItemsSet> item = OpenItem(itemId);
        // The node comes before the row, because the row is looked for in the item list that the
        // node selection brings up. If the node fails, the row selection stays as it was.
        if (!item || !link.select(navigator_, *item))
            return false;
        navigator_.SelectItemRow(itemId);
        return true;
    }
    return false;
}

void DetailLinkDispatcher::FollowItemLink(long itemId) {
    FollowRecordLink(link_scheme::kAssetItem, itemId);
}

void DetailLinkDispatcher::FollowTopicLink(long itemId, int topic) {
    std::unique_ptr<CItemsSet> item = OpenItem(itemId);
    if (!item)
        return;
    // The topic must be 1, 2 or 3, as it picks from this array unchecked. Dispatch passes no other
    // number; a direct caller must keep to this as well.
    const long sets[] = {item->m_SetId, item->m_SetId2, item->m_SetId3};
    if (!navigator_.SelectGroupNode(sets[topic - 1]))
        return;
    CDataFileApp* app = AfxGetDataFileApp();
    // For an item in the deleted-items location the group node is still selected, but no row is.
    if (app && item->m_LocationID != app->GetDeletedItemsLocationID())
        navigator_.SelectItemRow(itemId);
}

void DetailLinkDispatcher::OpenAttachment(const wxString& argument) {
    ui::WaitCursor wait;
    wxString path = argument;
    // Done before the tests below, so they judge the same text that is opened. Other escapes stay
    // as written: "My%20File%231.pdf" becomes "My File%231.pdf".
    path.Replace("%20", " ");
    CAppCore* app = AfxGetAppCore();
    if (!app)
        return;
    // A web link attachment goes to the browser only with a web or mail scheme; anything else
    // must be a file, handed to its default application as one argument.
    if (CAppCore::IsWebAddress(path) && !IsDesktopAddress(path))
        return;
    CDataFileApp* dataFile = AfxGetDataFileApp();
    if (dataFile && dataFile->GetDatabase() && !attachments::MayOpen(*dataFile->GetDatabase(), path))
        return;
    const wxFileName file(path);
    const bool program = file.GetExt().IsSameAs("exe", false);
    // The working folder belongs to the whole process, so it is remembered here and put back once
    // the program has been started. The extension test ignores case, so "SETUP.EXE" counts as a
    // program.
    const wxString previousFolder = wxGetCwd();
    // A program starts in its own folder.
    if (program)
        wxSetWorkingDirectory(file.GetPath());
    app->ShellOpen(path, 1);
    if (program)
        wxSetWorkingDirectory(previousFolder);
}

void DetailLinkDispatcher::OpenFullPage(CDisplayRecord* shownRecord) {
    if (!shownRecord)
        return;
    // The page file links the pictures held now, so they are read again from their files.
    shownRecord->ReloadImages();
    wxString page;
    const wxString path = shownRecord->WriteHtmlFile(page);
    // An empty path means no page file to show, so the browser is not started. The page text
    // itself is not used here.
    if (path.empty())
        return;
    ui::WaitCursor wait;
    ui::UserInterface().LaunchDefaultBrowser(path);
}

} // namespace details
