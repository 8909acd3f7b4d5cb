#include "platform/reportlib/LabelLayout.h"

#include <algorithm>

namespace reportlib {

namespace {

double Mm(long units) {
    return units / 1000.0;
}

} // namespace

LabelSheet LabelSheet::FromProject(const ProjectObject& root) {
    LabelSheet sheet;
    sheet.labelWidth = Mm(std::max(0L, root.Number("Label.Width")));
    sheet.labelHeight = Mm(std::max(0L, root.Number("Label.Height")));
    sheet.columns = int(std::max(1L, root.Number("Label.Columns", 1)));
    sheet.rows = int(std::max(1L, root.Number("Label.Rows", 1)));
    sheet.gapHorizontal = Mm(root.Number("Label.Gap.Horizontal"));
    sheet.gapVertical = Mm(root.Number("Label.Gap.Vertical"));
    sheet.marginLeft = Mm(root.Number("Label.Margin.Left"));
    sheet.marginTop = Mm(root.Number("Label.Margin.Top"));
    return sheet;
}

pagedevice::Rect LabelSheet::SlotBox(int slot) const {
    const int column = slot % columns, row = slot / columns;
    return {marginLeft + column * (labelWidth + gapHorizontal), marginTop + row * (labelHeight + gapVertical),
            labelWidth, labelHeight};
}

void LabelPlacer::SetStart(int row, int column) {
    if (placed_ > 0)
        return;
    if (row < 1 || row > sheet_.rows || column < 1 || column > sheet_.columns)
        firstSlot_ = 0;
    else
        firstSlot_ = (row - 1) * sheet_.columns + (column - 1);
}

LabelPlacer::Place LabelPlacer::Next() {
    const int position = firstSlot_ + placed_++;
    const int perPage = sheet_.SlotsPerPage();
    const int slot = position % perPage;
    return {placed_ == 1 || slot == 0, position / perPage + 1, sheet_.SlotBox(slot)};
}

} // namespace reportlib
