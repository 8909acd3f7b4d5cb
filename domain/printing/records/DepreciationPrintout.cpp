// The item's second printed page: its notebook entries with the total of their costs, the
// "Depreciation Data" block of its yearly schedule and the footer.
#include "domain/printing/records/RecordPrintoutService.h"

#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "domain/printing/Page.h"
#include "domain/printing/PrintTable.h"
#include "domain/printing/records/PrintoutBlocks.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/NotebookItemSet.h"

namespace printouts {

namespace {
// The year and book value headings come from the string table through Column.Set; the other
// headings of these tables are literal texts given with SetText.
constexpr unsigned int IDS_YEAR = 366;
constexpr unsigned int IDS_BOOK_VALUE = 367;
// The size of the cell texts, passed with each PrintTableCell call, apart from the 10 points that
// DescribeTable puts in the description.
constexpr int kCellPointSize = 12;

// A table of these printouts: 10 points, inches, a light grey header, from 0 to the page's right.
void DescribeTable(PrintTableDesc& desc, double top, double right, int columns, int rows) {
    // Fills in what the two tables share. The caller still has to set the heading and width of
    // each column before it calls PrintTable.
    desc.PointSize = 10;
    desc.InInches = 1;
    desc.EqualWidths = 0;
    desc.HeaderFill = 2;
    desc.LineWidth = 1;
    desc.Columns = columns;
    // Both callers ask for one row more than they have entries or years of life. Three notebook
    // entries give 4 rows: 0 to 2 for the entries and 3 for their total.
    desc.Rows = rows;
    desc.Top = top;
    desc.Left = 0;
    desc.Right = right;
}
} // namespace

// The notebook table and the depreciation block are each printed only when there is data for them;
// the footer call at the end does not depend on either. The second parameter is not used.
void RecordPrintoutService::PrintItemNotebookPage(CItemsSet& item, int, CPage* page, CPrintInfo* info) {
    if (!page)
        return;
    const double W = page->GetWidthInches();
    // Counted before the entries are read, because the table is drawn with its full number of rows
    // first and the cells are filled in afterwards.
    const long count = item.CountNotebookEntries();
    double row = 0;
    if (count > 0) {
        row = PrintRuledTitle(*page, "Notebook Data", 0.1, 20);
        PrintTableDesc desc;
        DescribeTable(desc, row + 0.1, W, 3, int(count) + 1);
        desc.Column[0].SetText(1.0, "Date", 0);
        desc.Column[1].SetText(1.0, "Cost", 0);
        desc.Column[2].SetText(6.0, "Description", 0);
        page->PrintTable(&desc);
        // Bottom is taken only when PrintTable left a table in the description; otherwise the row
        // stays just under the title.
        row = desc.Table ? desc.Bottom : row;

        // The brackets around the two type tests matter: AND binds tighter than OR, so without
        // them entries with a null type would come in from every parent.
        const wxString sql =
            "SELECT * FROM NotebookItems WHERE [NotebookItems].ParentItemID = " +
            wxString::Format("%ld", item.m_ID) +
            " AND ([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL);";
        // A null cost makes the total null, as money arithmetic has it.
        COleCurrency total(0, 0);
        // Declared outside the lambdas so that both the reading and the cleanup can reach the same
        // set.
        CNotebookItemSet entries(item.m_pDatabase);
        db::ReadReportedCleaningUp(
            false,
            [&] {
                entries.Open(dbOpenSnapshot, sql, dbForwardOnly | dbSeeChanges);
                // The limit of count keeps an entry added after the counting from being written
                // into the total's row.
                for (int entry = 0; !entries.IsEOF() && entry < count; ++entry, entries.MoveNext()) {
                    page->PrintTableCell(&desc, entry, 0, kCellPointSize, TEXT_CENTER,
                                         DateText(entries.m_ItemDate));
                    page->PrintTableCell(&desc, entry, 1, kCellPointSize, TEXT_CENTER,
                                         MoneyText(entries.m_Cost));
                    page->PrintTableCell(&desc, entry, 2, kCellPointSize, TEXT_CENTER, entries.m_Description);
                    // Testing total as well keeps it null once it became so: costs of 10, null and
                    // 5 end as null and not as 5.
                    total = entries.m_Cost.IsValid() && total.IsValid() ? total + entries.m_Cost
                                                                        : COleCurrency::Null();
                }
                entries.Close();
                return true;
            },
            [&] { db::CloseQuietly(entries); });
        // The row after the last entry, in the cost column.
        page->PrintTableCell(&desc, int(count), 1, kCellPointSize, TEXT_CENTER, MoneyText(total));
    }
    // Without notebook entries the row is still 0, so the depreciation block starts at the top of
    // the page.
    if (item.HasDepreciationData())
        PrintItemDepreciationData(item, row, page, info);
    PrintPageFooter(*page, info);
}

// Reloads the item's own calculator from its fields and computes it again, so the calculator holds
// this result afterwards. A refused computation or an empty schedule returns before anything is
// drawn.
void RecordPrintoutService::PrintItemDepreciationData(CItemsSet& item, double row, CPage* page,
                                                      CPrintInfo* info) {
    if (!page || !item.HasDepreciationData())
        return;
    CDepreciationCalc& calc = item.m_DepreciationCalc;
    LoadFromItem(calc, item);
    calc.Compute(false, false);
    if (calc.GetLastRefusal() != CDepreciationCalc::Refusal::None || calc.m_YearlyPeriods.empty())
        return;
    const double R = page->GetWidthInches();
    row += 0.1;
    page->LineInches(row, 0, row, R, 3, 0);
    row = page->PrintFormattedInches(row, 0.2, TEXT_CENTER, 20, "Depreciation Data");
    page->LineInches(row, 0, row, R, 3, 0);
    row += 0.1;
    // The heading is already on the page at this point, so values outside these limits leave it
    // without a table.
    if (item.m_AmountPaid < item.m_SalvageValue || item.m_LifeInYears < 1 || item.m_BusinessUsePct < 1 ||
        item.m_BusinessUsePct > 100)
        return;

    PrintTableDesc desc;
    DescribeTable(desc, row + 0.1, R, 4, int(item.m_LifeInYears) + 1);
    desc.Column[0].Set(1.0, IDS_YEAR, 0);
    desc.Column[1].SetText(2.0, "Depreciation", 0);
    desc.Column[2].SetText(2.0, "Total Depreciation", 0);
    desc.Column[3].Set(2.0, IDS_BOOK_VALUE, 0);
    page->PrintTable(&desc);

    // A service start after the first of January spreads the life over one more calendar year.
    const COleDateTime& start = item.m_PlacedIntoService;
    const bool partYear = start.GetMonth() > 1 || start.GetDay() > 1;
    // A life of 5 years from 15 March 2020 gives 6 rows, 2020 to 2025; from 1 January 2020 it
    // gives 5, up to 2024. The number of computed periods is the upper limit, because the loop
    // indexes them.
    const int years =
        std::min<int>(int(item.m_LifeInYears) + (partYear ? 1 : 0), int(calc.m_YearlyPeriods.size()));
    COleCurrency total(0, 0);
    for (int i = 1; i <= years; ++i) {
        const COleCurrency& depreciation = calc.m_YearlyPeriods[i - 1].CurrentDepreciation;
        total = total + depreciation;
        // The book value is what was paid less all depreciation so far: 1000 paid and 200 a year
        // gives 800, then 600.
        const COleCurrency book = item.m_AmountPaid - total;
        page->PrintTableCell(&desc, i - 1, 0, kCellPointSize, TEXT_CENTER,
                             wxString::Format("%d", start.GetYear() + i - 1));
        page->PrintTableCell(&desc, i - 1, 1, kCellPointSize, TEXT_CENTER, MoneyText(depreciation));
        page->PrintTableCell(&desc, i - 1, 2, kCellPointSize, TEXT_CENTER, MoneyText(total));
        page->PrintTableCell(&desc, i - 1, 3, kCellPointSize, TEXT_CENTER, MoneyText(book));
    }
    PrintPageFooter(*page, info);
}

} // namespace printouts
