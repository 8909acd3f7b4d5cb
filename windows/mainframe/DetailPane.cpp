/*
 * Connects a detail view with the document that feeds it and with the main window its links steer.
 * The view is registered with the document on construction and taken out on destruction, so the
 * document has to outlive the pane. In between, the view holds the pane as its navigator: node
 * choices go on to the frame, a row choice to the document's item list.
 */
#include "windows/mainframe/DetailPane.h"

#include "document/doc/CollectDoc.h"
#include "windows/details/DetailsHtmlView.h"
#include "windows/mainframe/MainFrame.h"

CDetailPane::CDetailPane(CMainFrame& frame, CCollectDoc& document, wxWindow* parent)
    : m_frame(frame), m_document(document) {
    // The view is given this object by reference, so it must not follow a link once the pane is
    // gone.
    m_view = new details::CDetailsHtmlView(parent, *this, &m_document);
    m_document.AddView(m_view);
}

CDetailPane::~CDetailPane() {
    m_document.RemoveView(m_view);
}

// This and the selectors below keep no state; the frame's answer goes back to the caller
// unchanged.
bool CDetailPane::SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) {
    return m_frame.SelectLocationOrCategoryNode(locationId, roomId, categoryId);
}
bool CDetailPane::SelectCategoryNode(long categoryId) {
    return m_frame.SelectCategoryNode(categoryId);
}
bool CDetailPane::SelectGroupNode(long setId) {
    return m_frame.SelectGroupNode(setId);
}
bool CDetailPane::SelectManufacturerNode(long id) {
    return m_frame.SelectManufacturerNode(id);
}
bool CDetailPane::SelectVendorNode(long id) {
    return m_frame.SelectVendorNode(id);
}
bool CDetailPane::SelectCustomerNode(long id) {
    return m_frame.SelectCustomerNode(id);
}
bool CDetailPane::SelectBeneficiaryNode(long id) {
    return m_frame.SelectBeneficiaryNode(id);
}
bool CDetailPane::SelectInsurerNode(long id) {
    return m_frame.SelectInsurerNode(id);
}
bool CDetailPane::SelectAssignedCustomerNode(long id) {
    return m_frame.SelectAssignedCustomerNode(id);
}
bool CDetailPane::SelectVehicleNode(long id) {
    return m_frame.SelectVehicleNode(id);
}
bool CDetailPane::SelectSectionNode(const wxString& text) {
    return m_frame.SelectSectionNode(text);
}
bool CDetailPane::SelectAssignedToNode(const wxString& text) {
    return m_frame.SelectAssignedToNode(text);
}
bool CDetailPane::SelectInvoiceNode(const wxString& text) {
    return m_frame.SelectInvoiceNode(text);
}
bool CDetailPane::SelectAccountCodeNode(const wxString& text) {
    return m_frame.SelectAccountCodeNode(text);
}
bool CDetailPane::SelectStatusNode(const wxString& text) {
    return m_frame.SelectStatusNode(text);
}

void CDetailPane::SelectItemRow(long itemId) {
    // The list is asked for at each call instead of being stored, so a list that is replaced or
    // absent is no problem; without one nothing happens.
    if (IListView* list = m_document.GetItemListView())
        list->SelectRecordById(itemId);
}
