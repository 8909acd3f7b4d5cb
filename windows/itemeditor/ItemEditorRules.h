#pragma once
// The rules of the item editor's pages that need no window: which item is named enough to be
// saved, the total cost from subtotal and taxes, the quantity's up-down step, the General
// controls a company hides, the automatic asset number's candidates, the user-defined fields
// with their caption ids, and the edit mask and template of a date from the locale's pattern.
#include "platform/ole/OleCurrency.h"

#include <optional>
#include <vector>
#include <wx/string.h>

namespace itemeditor {

// OK (and Apply) are enabled while the description, the model number or the brand name holds
// text: an item with none of them would have no title anywhere.
bool IsItemNamed(const wxString& description, const wxString& modelNumber, const wxString& brandName);

// The total cost shown after the subtotal or a tax changed: none when the subtotal does not
// parse or is the text "0" (the total stays as typed); else the subtotal (times the quantity
// when the company multiplies the base cost), plus each tax that parses. Texts are read in the
// user's locale.
std::optional<COleCurrency> ComputeTotalCost(const wxString& subtotal, const wxString& tax1,
                                             const wxString& tax2, long quantity, bool multiplyByQuantity);

// An amount as a money edit shows it: the locale's currency symbol and monetary group separator
// are no part of the number. False (and an invalid amount) when the rest is no number.
bool ParseMoney(const wxString& text, COleCurrency& amount);

// The signed number of a quantity text; a text that is not a number gives 0.
long ParseQuantity(const wxString& text);
// One step of the quantity's up-down control: up adds one, down takes one away but never
// below 0.
long StepQuantity(long quantity, bool up);

// The General page's controls that the company's ";"-separated list hides: the condition
// (1032) with its label, the quantity (1108) with its label and up-down, the brand name (1262)
// with its label. Other numbers are ignored.
std::vector<int> HiddenGeneralControls(const wxString& notToShow);

// The automatic asset number tried for a counter: the prefix (when there is one) and the
// counter, with blanks trimmed at both ends.
wxString AssetNumberCandidate(const wxString& prefix, long long counter);

// ---- User-defined fields ----
enum class UserFieldKind { Text, Date, Boolean, Currency };
struct UserFieldCandidate {
    wxString column; // the Assets column
    long captionId;  // the id under which FieldNames holds the user's name for it
    UserFieldKind kind;
};
// The 108 user-defined columns in the page's order: UD1 .. UD100, the booleans, the dates, the
// amounts.
const std::vector<UserFieldCandidate>& UserFieldCandidates();

// ---- Dates ----
// The locale's short date pattern in the letters the masks are made from (M, d, y), from the
// toolkit's strftime-style format: "%m/%d/%Y" gives "MM/dd/yyyy".
wxString DatePatternFromFormat(const wxString& strftimeFormat);
// The user's short date pattern.
wxString UserShortDatePattern();
// The edit mask of a date pattern ("D" a digit, "d" a digit or a blank; "-" becomes a blank)
// and its template ("_" for every input position, "-" where the mask has a blank).
struct DateMask {
    wxString mask;
    wxString templ;
};
DateMask MakeDateMask(const wxString& pattern);
// Whether a typed text fits the template: same length, a digit (or, at a "d" position, a blank)
// at every input position and the template's own characters elsewhere. An empty text fits
// (it clears the date).
bool FitsDateMask(const DateMask& mask, const wxString& text);

} // namespace itemeditor
