#pragma once
// The statement of "Properties" for several items: the columns the user gave a value, in a
// fixed order, each with its value as SQL text. Only given values are set: an empty text, an
// unticked box, a picker without a date and an empty amount leave the column as it is in every
// item. Texts are quoted with their apostrophes doubled, dates are date literals (#m/d/yyyy#,
// the same in every locale), amounts plain decimals with a point, ticked boxes the word true.
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <array>
#include <optional>
#include <vector>
#include <wx/string.h>

namespace itemeditor {

// What the dialog's controls hold, lookup names already turned into IDs (-1: not given).
struct MultiEditValues {
    long dealerId = -1;
    long manufacturerId = -1;
    long insurerId = -1;
    long customerId = -1;
    std::array<long, 3> setIds{-1, -1, -1};
    wxString policy, section, warrantyType, leaseDesc, status, comments, description, brandName;
    std::array<wxString, 10> userTexts;
    bool insured = false, taxable = false, trackLocation = false, trackStatus = false;
    std::array<bool, 3> userFlags{};
    // The Assigned To box's text; with an entry chosen, the employee's or customer's ID (else 0).
    wxString assignedTo;
    long assignedEmployeeId = 0;
    long assignedCustomerId = 0;
    wxString condition;
    long categoryId = -1;
    std::optional<COleDateTime> dateBought, warrantyExpire, dateSold, leaseBegin, leaseEnd, userDate1,
        userDate2;
    std::optional<COleCurrency> userCurrency1, baseCost, userCurrency2;
};

struct MultiEditColumns {
    std::vector<wxString> names;  // with their brackets, as "[Status]"
    std::vector<wxString> values; // SQL text of each
    bool empty() const { return names.empty(); }
};

MultiEditColumns BuildMultiEditColumns(const MultiEditValues& values);
// "UPDATE [Assets] SET " and each pair "name = value", joined by ", ", with a blank after the
// last; empty without columns.
wxString BuildMultiEditUpdate(const MultiEditColumns& columns);

// The value texts.
wxString SqlDateLiteral(const COleDateTime& date);
wxString SqlAmount(const COleCurrency& amount);

} // namespace itemeditor
