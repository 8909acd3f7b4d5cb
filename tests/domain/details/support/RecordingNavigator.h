/*
 * Each override turns its arguments into one line of text and appends it to a shared list, so a
 * test can compare the order and the ids of the requests as plain strings. The overrides that
 * return bool go through one private helper, which logs the request first and then gives the
 * scripted answer.
 */
#pragma once
// A stand-in for the main window's node selection: records every selection the detail page's
// links ask for ("Category 5", "Row 17") and answers as scripted.
#include "domain/details/DetailLinks.h"

#include <vector>

namespace testing_support {

class RecordingNavigator : public IDetailLinkNavigator {
public:
    // The three ids stand in parameter order with a blank between them, so location 3, room 4 and
    // category 2 are logged as "Place 3 4 2".
    bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override {
        return Note(wxString::Format("Place %ld %ld %ld", locationId, roomId, categoryId));
    }
    bool SelectCategoryNode(long id) override { return Note(wxString::Format("Category %ld", id)); }
    bool SelectGroupNode(long id) override { return Note(wxString::Format("Group %ld", id)); }
    bool SelectManufacturerNode(long id) override { return Note(wxString::Format("Manufacturer %ld", id)); }
    bool SelectVendorNode(long id) override { return Note(wxString::Format("Vendor %ld", id)); }
    bool SelectCustomerNode(long id) override { return Note(wxString::Format("Customer %ld", id)); }
    bool SelectBeneficiaryNode(long id) override { return Note(wxString::Format("Beneficiary %ld", id)); }
    bool SelectInsurerNode(long id) override { return Note(wxString::Format("Insurer %ld", id)); }
    bool SelectAssignedCustomerNode(long id) override { return Note(wxString::Format("AssignedCustomer %ld", id)); }
    bool SelectVehicleNode(long id) override { return Note(wxString::Format("Vehicle %ld", id)); }
    bool SelectSectionNode(const wxString& text) override { return Note("Section " + text); }
    bool SelectAssignedToNode(const wxString& text) override { return Note("AssignedTo " + text); }
    bool SelectInvoiceNode(const wxString& text) override { return Note("Invoice " + text); }
    bool SelectAccountCodeNode(const wxString& text) override { return Note("AccountCode " + text); }
    bool SelectStatusNode(const wxString& text) override { return Note("Status " + text); }
    // The interface expects no result here, so the call is logged directly and the scripted answer
    // plays no part.
    void SelectItemRow(long itemId) override { calls.push_back(wxString::Format("Row %ld", itemId)); }

    std::vector<wxString> calls;
    // Returned by the bool overrides until a test changes it; a request is logged even when the
    // answer is false.
    bool answer = true;

private:
    bool Note(const wxString& call) {
        calls.push_back(call);
        return answer;
    }
};

} // namespace testing_support
