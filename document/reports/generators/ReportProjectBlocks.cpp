/*
 * Writes the parts that report projects share into a project's object tree: sum variables, text
 * objects, column cells and the totals line. Each function starts from a node it is given, reaches
 * a member list such as "SumVars" or "Fields", inserts an item there and sets its properties as
 * text. AddColumnCells does most of the work and fills the header line and the data line in step,
 * so a caption and its value share one position and one width. Captions go through
 * FormulaTextLiteral there, because a cell's contents are a formula. No state is kept between
 * calls.
 */
#include "document/reports/generators/ReportProjectBlocks.h"

#include <wx/tokenzr.h>

namespace generators {

namespace {

struct SumVariable {
    const char* name;
    const char* contents;
};
// The order matters: InsertSumVariables takes entries from the front, so a count of 6 stops before
// the three names that end in 2.
constexpr SumVariable kSumVariables[] = {
    {"@TotalCost", "Asset.TotalCost"},
    {"@TotalQuantity", "Asset.Quantity"},
    {"@TotalValue", "Asset.Value"},
    {"@GroupTotalCost", "Asset.TotalCost"},
    {"@GroupTotalQuantity", "Asset.Quantity"},
    {"@GroupTotalValue", "Asset.Value"},
    {"@GroupTotalCost2", "Asset.TotalCost"},
    {"@GroupTotalQuantity2", "Asset.Quantity"},
    {"@GroupTotalValue2", "Asset.Value"},
};

// Spelled without blanks, because AddColumnCells removes the blanks before it compares:
// "Asset.Base Cost" is found as "Asset.BaseCost".
constexpr const char* kMoneyVariables[] = {"Asset.BaseCost",     "Asset.Tax1",        "Asset.Tax2",
                                           "Asset.SalvageValue", "Asset.AskingPrice", "Asset.ReplacementCost",
                                           "Asset.SellingPrice", "Asset.TotalCost"};

constexpr int kImageWidth = 20000;
constexpr int kWidthUnitsPerListUnit = 300;

bool IsMoneyVariable(const wxString& name) {
    for (const char* money : kMoneyVariables)
        if (name == money)
            return true;
    return false;
}

} // namespace

int NumberProperty(const CDomItem& item, const wxString& name) {
    // ToLong accepts a text only if all of it is a number, so an empty text or one like "12 mm"
    // gives 0.
    wxString text;
    item.GetProperty(name, text);
    long value = 0;
    return text.ToLong(&value) ? int(value) : 0;
}

// Collects characters in `piece` and closes it as a literal at each single quote. O'Brien becomes
// 'O' + "'" + 'Brien': the quote flushes O, adds its own literal, and the final flush adds Brien.
wxString FormulaTextLiteral(const wxString& text) {
    wxString formula;
    wxString piece;
    const auto flush = [&](bool always) {
        if (piece.empty() && !always)
            return;
        if (!formula.empty())
            formula += " + ";
        formula += "'" + piece + "'";
        piece.clear();
    };
    for (wxUniChar c : text) {
        if (c != '\'') {
            piece += c;
            continue;
        }
        flush(false);
        if (!formula.empty())
            formula += " + ";
        formula += "\"'\"";
    }
    // Only a formula that is still empty forces a literal here, so an empty text gives '' and not
    // an empty formula, while a text ending in a quote gets no needless '' after it.
    flush(formula.empty());
    return formula;
}

void InsertSumVariables(const CDomItem& root, int count) {
    const CDomItem sums = root.GetMember("SumVars");
    // The table size is the second limit, so a larger count cannot read past the end.
    for (int i = 0; i < count && i < int(std::size(kSumVariables)); ++i) {
        const CDomItem sum = sums.InsertItem(i, kSumVariables[i].name);
        sum.SetProperty("Contents", kSumVariables[i].contents);
        sum.SetProperty("IsPageSum", "False");
        sum.SetProperty("Name", kSumVariables[i].name);
    }
}

// The contents are written as they come: a caller with plain text has to turn it into a literal
// first. The height is fixed, only the width is the caller's.
CDomItem InsertTextObject(const CDomItem& objects, int position, const wxString& name, int left, int top,
                          int width, const wxString& contents) {
    const CDomItem text = objects.InsertItem(position, "Text");
    if (!name.empty())
        text.SetProperty("Name", name);
    text.SetProperty("Position.Left", wxString::Format("%d", left));
    text.SetProperty("Position.Top", wxString::Format("%d", top));
    text.SetProperty("Position.Width", wxString::Format("%d", width));
    text.SetProperty("Position.Height", "10000");
    text.SetProperty("LayerID", "1");
    const CDomItem paragraph = text.GetMember("Paragraphs").InsertItem(0, "Paragraph");
    paragraph.SetProperty("Contents", contents);
    paragraph.SetProperty("Font.Bold", "True");
    paragraph.SetProperty("Font.Size", "16.0");
    return text;
}

void SetHeaderCellLook(const CDomItem& cell) {
    cell.SetProperty("Filling.Style", "1");
    cell.SetProperty("Filling.Color", "RGB(204,204,255)");
    cell.SetProperty("Font.Bold", "True");
}

int AddColumnCells(const CDomItem& lines, const CDomItem& container, const std::vector<PrintField>& fields,
                   bool showImage, bool quickReport, std::vector<wxString>* leftOut) {
    const CDomItem dataLine = lines.GetMember("Data").InsertItem(0, "Line");
    // This result is what the function returns; the steps after it do not change it.
    const int result = dataLine.SetProperty("Name", "Data Line 1");
    // A width that cannot be read counts as 0, and then the first field with a width above 0
    // already ends the columns.
    const int available = NumberProperty(container, "Position.Width");

    const CDomItem headerLine = lines.GetMember("Header").InsertItem(0, "Line");
    const CDomItem headerFields = headerLine.GetMember("Fields");
    const CDomItem dataFields = dataLine.GetMember("Fields");

    int x = 0;
    int position = 0;
    if (showImage) {
        const CDomItem caption = headerFields.InsertItem(0, "Text");
        caption.SetProperty("Contents", "'Image'");
        caption.SetProperty("Width", wxString::Format("%d", kImageWidth));
        const CDomItem picture = dataFields.InsertItem(0, "Drawing");
        picture.SetProperty("Contents", "Asset.Image1");
        picture.SetProperty("Width", wxString::Format("%d", kImageWidth));
        picture.SetProperty("Height", wxString::Format("%d", kImageWidth));
        // The picture column uses up the first 20000 units, and the field cells are inserted after
        // it from position 1.
        x = kImageWidth;
        position = 1;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        const PrintField& field = fields[i];
        const int width = field.width * kWidthUnitsPerListUnit;
        x += width;
        // With 100000 available, an image and list widths of 100, 150 and 50, x runs 50000, 95000,
        // 110000: the third field is left out. A sum equal to the width still fits.
        if (x > available) {
            if (leftOut)
                for (size_t rest = i; rest < fields.size(); ++rest)
                    leftOut->push_back(fields[rest].caption);
            break;
        }
        const wxString widthValue = wxString::Format("%d", width);
        const CDomItem header = headerFields.InsertItem(position, "Text");
        header.SetProperty("Contents", FormulaTextLiteral(field.caption));
        SetHeaderCellLook(header);
        header.SetProperty("Width", widthValue);

        const CDomItem data = dataFields.InsertItem(position, "Text");
        wxString variable = field.reportVariable;
        if (quickReport) {
            // The blanks must go before the money check, which compares whole names.
            variable.Replace(" ", "");
            if (IsMoneyVariable(variable))
                data.SetProperty("OutputFormatter", "CURRENCY");
        }
        data.SetProperty("Contents", variable);
        data.SetProperty("Width", widthValue);
        ++position;
    }
    return result;
}

void AddTotalsFooter(const CDomItem& lines, const wxString& formula, const wxString& width) {
    const CDomItem footer = lines.GetMember("Footer").InsertItem(0, "Line");
    footer.SetProperty("Name", "Footer Line 1");
    footer.SetProperty("Condition", "LastPage()");
    const CDomItem cell = footer.GetMember("Fields").InsertItem(0, "Text");
    cell.SetProperty("Contents", formula);
    cell.SetProperty("Width", width);
}

} // namespace generators
