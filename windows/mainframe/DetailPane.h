#pragma once
// The detail pane of the main window: the detail view in the splitter beside the picture pane,
// registered with the document for the row broadcast, and the navigation its record links move
// (the frame's node selectors and the item list's row selection).
#include "domain/details/DetailLinks.h"

class CMainFrame;
class CCollectDoc;
class wxWindow;

namespace details {
class CDetailsHtmlView;
}

class CDetailPane : public IDetailLinkNavigator {
public:
    CDetailPane(CMainFrame& frame, CCollectDoc& document, wxWindow* parent);
    // Takes the view out of the document's broadcast; the window goes with its parent.
    ~CDetailPane() override;

    details::CDetailsHtmlView* GetView() const { return m_view; }

    bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override;
    bool SelectCategoryNode(long categoryId) override;
    bool SelectGroupNode(long setId) override;
    bool SelectManufacturerNode(long id) override;
    bool SelectVendorNode(long id) override;
    bool SelectCustomerNode(long id) override;
    bool SelectBeneficiaryNode(long id) override;
    bool SelectInsurerNode(long id) override;
    bool SelectAssignedCustomerNode(long id) override;
    bool SelectVehicleNode(long id) override;
    bool SelectSectionNode(const wxString& text) override;
    bool SelectAssignedToNode(const wxString& text) override;
    bool SelectInvoiceNode(const wxString& text) override;
    bool SelectAccountCodeNode(const wxString& text) override;
    bool SelectStatusNode(const wxString& text) override;
    void SelectItemRow(long itemId) override;

private:
    CMainFrame& m_frame;
    CCollectDoc& m_document;
    details::CDetailsHtmlView* m_view = nullptr;
};
