#pragma once
// LabelPlacer: where the labels of a label project go, on the sheet the project gives in its root's "Label.*"
// properties (label size, columns and rows, gaps between labels, left and top margins, in
// 1/1000 mm), filled row by row from a first position on the first sheet.
#include "platform/pagedevice/PageDevice.h"
#include "platform/reportlib/ProjectModel.h"

namespace reportlib {

// The largest sheet the engine lays out, 5080 mm a side (the largest page a PDF file can hold), in
// 1/1000 mm as projects give their sizes.
constexpr long kMaxSheetExtent = 5080000;
// No sheet holds more labels across or down than it has millimetres.
constexpr long kMaxLabelsAcross = kMaxSheetExtent / 1000;

struct LabelSheet {
    double labelWidth = 0, labelHeight = 0; // mm
    int columns = 1, rows = 1;
    double gapHorizontal = 0, gapVertical = 0;
    double marginLeft = 0, marginTop = 0;

    // The sheet of the root's values, each brought into the bounds above, so that the slot
    // arithmetic cannot overflow whatever a project file says.
    static LabelSheet FromProject(const ProjectObject& root);
    // Whether the root's values, as they are, describe a sheet that a page can hold: false, with
    // the reason, for a count, size, gap or margin beyond the largest sheet.
    static bool Fits(const ProjectObject& root, wxString& error);
    int SlotsPerPage() const { return columns * rows; }
    // The box of a slot of a sheet, counted row by row from 0.
    pagedevice::Rect SlotBox(int slot) const;
};

class LabelPlacer {
public:
    explicit LabelPlacer(const LabelSheet& sheet) : sheet_(sheet) {}

    // The first label goes to this row and column of the first sheet (both from 1), leaving the
    // slots before it empty. A position outside the sheet starts at its first slot. Has no effect
    // once a label has been placed.
    void SetStart(int row, int column);

    struct Place {
        bool newPage; // the label opens a new sheet
        int page;     // from 1
        pagedevice::Rect box;
    };
    Place Next();

private:
    LabelSheet sheet_;
    int firstSlot_ = 0;
    int placed_ = 0;
};

} // namespace reportlib
