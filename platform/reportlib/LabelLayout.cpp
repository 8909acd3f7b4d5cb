/*
 * Computes where labels lie on their sheets from the sizes in a project's root. The same
 * properties are read in two ways: Fits checks the raw values and gives a reason for refusing
 * them, while FromProject forces them into range and yields a sheet in any case. LabelPlacer keeps
 * a sheet and a running count, from which Next derives the page and slot, and SlotBox turns the
 * slot into a box. A start position has to be set before the first Next.
 */
#include "platform/reportlib/LabelLayout.h"

#include <algorithm>

namespace reportlib {

namespace {

double Mm(long units) {
    return units / 1000.0;
}

long Bounded(const ProjectObject& root, const char* name, long fallback, long low, long high) {
    // The lower bound of 1 for columns and rows matters most: SlotBox and Next divide by them, so
    // a count of 0 in a project becomes 1.
    return std::clamp(root.Number(name, fallback), low, high);
}

// The sizes of one direction of the sheet, in 1/1000 mm.
struct Axis {
    const char* count;
    const char* size;
    const char* gap;
    const char* margin;
};
const Axis kAcross{"Label.Columns", "Label.Width", "Label.Gap.Horizontal", "Label.Margin.Left"};
const Axis kDown{"Label.Rows", "Label.Height", "Label.Gap.Vertical", "Label.Margin.Top"};

bool AxisFits(const ProjectObject& root, const Axis& axis, wxString& error) {
    const long count = root.Number(axis.count, 1);
    // Only too large a count is refused; zero or less passes and is taken as one label below, as
    // FromProject does.
    if (count > kMaxLabelsAcross) {
        error = wxString::Format("%s is %ld; no sheet holds more than %ld", axis.count, count, kMaxLabelsAcross);
        return false;
    }
    for (const char* name : {axis.size, axis.gap, axis.margin}) {
        const long value = root.Number(name);
        if (value > kMaxSheetExtent || value < -kMaxSheetExtent) {
            error = wxString::Format("%s is %ld; no sheet is larger than %ld", name, value, kMaxSheetExtent);
            return false;
        }
    }
    // Every value is bounded now, so the span cannot overflow.
    const long labels = std::max(1L, count);
    const long span = root.Number(axis.margin) + labels * std::max(0L, root.Number(axis.size)) +
                      (labels - 1) * root.Number(axis.gap);
    if (span > kMaxSheetExtent) {
        error = wxString::Format("the labels along %s span %ld; no sheet is larger than %ld", axis.count, span,
                                 kMaxSheetExtent);
        return false;
    }
    return true;
}

} // namespace

LabelSheet LabelSheet::FromProject(const ProjectObject& root) {
    LabelSheet sheet;
    sheet.labelWidth = Mm(Bounded(root, "Label.Width", 0, 0, kMaxSheetExtent));
    sheet.labelHeight = Mm(Bounded(root, "Label.Height", 0, 0, kMaxSheetExtent));
    sheet.columns = int(Bounded(root, "Label.Columns", 1, 1, kMaxLabelsAcross));
    sheet.rows = int(Bounded(root, "Label.Rows", 1, 1, kMaxLabelsAcross));
    sheet.gapHorizontal = Mm(Bounded(root, "Label.Gap.Horizontal", 0, -kMaxSheetExtent, kMaxSheetExtent));
    sheet.gapVertical = Mm(Bounded(root, "Label.Gap.Vertical", 0, -kMaxSheetExtent, kMaxSheetExtent));
    sheet.marginLeft = Mm(Bounded(root, "Label.Margin.Left", 0, -kMaxSheetExtent, kMaxSheetExtent));
    sheet.marginTop = Mm(Bounded(root, "Label.Margin.Top", 0, -kMaxSheetExtent, kMaxSheetExtent));
    return sheet;
}

bool LabelSheet::Fits(const ProjectObject& root, wxString& error) {
    // The down direction is checked only if the across direction fits, so error holds the first
    // problem found.
    return AxisFits(root, kAcross, error) && AxisFits(root, kDown, error);
}

pagedevice::Rect LabelSheet::SlotBox(int slot) const {
    // With 3 columns, slot 4 is column 1 of row 1. For labels 63.5 mm wide, a gap of 2.5 and a
    // left margin of 7, its left edge is at 7 + 66 = 73 mm.
    const int column = slot % columns, row = slot / columns;
    return {marginLeft + column * (labelWidth + gapHorizontal), marginTop + row * (labelHeight + gapVertical),
            labelWidth, labelHeight};
}

void LabelPlacer::SetStart(int row, int column) {
    // Next counts from firstSlot_, so moving it between labels would make later ones jump; callers
    // may repeat this call before every label.
    if (placed_ > 0)
        return;
    if (row < 1 || row > sheet_.rows || column < 1 || column > sheet_.columns)
        firstSlot_ = 0;
    else
        firstSlot_ = (row - 1) * sheet_.columns + (column - 1);
}

LabelPlacer::Place LabelPlacer::Next() {
    // The position uses the count before this label. With 6 slots and a start at slot 5, the first
    // label is on page 1 and the second, at position 6, takes slot 0 of page 2.
    const int position = firstSlot_ + placed_++;
    const int perPage = sheet_.SlotsPerPage();
    const int slot = position % perPage;
    // The first label opens a page even when it starts at a later slot.
    return {placed_ == 1 || slot == 0, position / perPage + 1, sheet_.SlotBox(slot)};
}

} // namespace reportlib
