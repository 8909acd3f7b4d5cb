#pragma once
// The pieces that the record printouts share: the ruled title, the pictures of a card or a
// pictures page, the one-row field tables and the page footer. Positions are inches from the top
// left corner of the printable area.
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <vector>
#include <wx/string.h>

class CDisplayRecord;
class CPage;
class CPrintInfo;

namespace printouts {

struct FieldColumn {
    double width = 0;
    wxString caption;
    wxString value;
};

// One table of fields: the captions in a light grey header, `rows` data rows (the values go into
// row 0, centred, at 12 points that the 10-point table lowers to its own size), from 0 to
// `right`, its top at `top`. The table's bottom; `top` when the page refused the table.
double PrintFieldTable(CPage& page, double top, double right, const std::vector<FieldColumn>& columns,
                       int rows = 1);

// The height in inches of such a table with one header line and `rows` data rows, as the page
// will print it.
double FieldTableHeight(CPage& page, int rows = 1);

// A rule 3 wide at row 0, the title centred at `titleRow` (24 points unless given), a rule under
// it: the row 0.1 below that rule.
double PrintRuledTitle(CPage& page, const wxString& title, double titleRow, int pointSize = 24);

// Up to four of the record's loaded pictures from `row` down: on a card into the upper half of
// the page, down to `bottom` when one is given (the default picture when there is none), on a
// pictures page over the whole page down to an inch above its bottom (nothing when there is
// none). Five or more print none.
void PrintCardPictures(CDisplayRecord& record, CPage& page, double row, double bottom = -1);
void PrintPagePictures(CDisplayRecord& record, CPage& page, double row);

// The footer: a rule 2 wide 0.3 inch above the bottom, today's date on the left and "Page n of
// m" on the right at 14 points; nothing when the page text is empty.
void PrintPageFooter(CPage& page, const CPrintInfo* info);
wxString PageNumberText(const CPrintInfo* info);

// The texts of values: dates in the user's date-only form (empty for none), money with "----"
// for a null amount.
wxString DateText(const COleDateTime& date);
wxString MoneyText(const COleCurrency& amount);

} // namespace printouts
