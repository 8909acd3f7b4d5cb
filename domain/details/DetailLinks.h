#pragma once
// The links of the detail page. A page's link is either a command of the program, a scheme word
// and its argument (LinkSchemes.h), or an address for the desktop. The dispatcher turns a click
// into the program's action: following a record link moves the navigation to the linked node
// and then to the item; "trovellalink:" opens an attached file or web link; "builddetails:"
// writes the shown record's full page and opens it in the web browser; web and mail addresses
// go to the desktop's browser or mailer. Every other address does nothing, so no stored text
// can make the pane or the desktop open something the page's builders did not write.
#include <wx/string.h>

class CDisplayRecord;

// The node selection the record links move: the main window's node selectors (each true when a
// node was selected) and the selection of the item's row in the item list.
class IDetailLinkNavigator {
public:
    virtual ~IDetailLinkNavigator() = default;
    virtual bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) = 0;
    virtual bool SelectCategoryNode(long categoryId) = 0;
    virtual bool SelectGroupNode(long setId) = 0;
    virtual bool SelectManufacturerNode(long id) = 0;
    virtual bool SelectVendorNode(long id) = 0;
    virtual bool SelectCustomerNode(long id) = 0;
    virtual bool SelectBeneficiaryNode(long id) = 0;
    virtual bool SelectInsurerNode(long id) = 0;
    virtual bool SelectAssignedCustomerNode(long id) = 0;
    virtual bool SelectVehicleNode(long id) = 0;
    virtual bool SelectSectionNode(const wxString& text) = 0;
    virtual bool SelectAssignedToNode(const wxString& text) = 0;
    virtual bool SelectInvoiceNode(const wxString& text) = 0;
    virtual bool SelectAccountCodeNode(const wxString& text) = 0;
    virtual bool SelectStatusNode(const wxString& text) = 0;
    // Selects the item's row in the document's item list, the old selection cleared.
    virtual void SelectItemRow(long itemId) = 0;
};

namespace details {

enum class LinkOutcome {
    Ordinary,  // no command of the program: an in-page anchor ("#Notebook") the view scrolls to
    Followed,  // a record link, followed (or its argument named nothing)
    Cancelled, // handled here; the page stays as it is
};

// The argument of a record link read as the C run time reads a decimal integer: leading
// blanks, an optional sign, the digits up to the first other character; 0 without digits.
long ParseLinkId(const wxString& argument);

// True for the addresses a page may hand to the desktop: http, https and ftp addresses,
// "www." names and mail addresses.
bool IsDesktopAddress(const wxString& address);

class DetailLinkDispatcher {
public:
    explicit DetailLinkDispatcher(IDetailLinkNavigator& navigator) : navigator_(navigator) {}

    // Acts on a click of the address on the page of `shownRecord` (null while none is shown).
    LinkOutcome Dispatch(const wxString& address, CDisplayRecord* shownRecord);

    // The record links' targets: each reads the item and selects the node the link stands for,
    // then the item's row. Nothing happens for an item ID that no row has.
    void FollowItemLink(long itemId);
    void FollowTopicLink(long itemId, int topic);
    // Opens an attached file (blanks written "%20" restored) or web link with the desktop.
    void OpenAttachment(const wxString& argument);
    // Writes the record's full page to its file and opens it in the browser.
    void OpenFullPage(CDisplayRecord* shownRecord);

private:
    bool FollowRecordLink(const char* scheme, long itemId);

    IDetailLinkNavigator& navigator_;
};

} // namespace details
