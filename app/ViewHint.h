#pragma once
// The hint numbers of the document's view broadcast (CCollectDoc::UpdateAllViews). Besides
// these, a command id sent as the hint asks the list view in the upper pane to carry out that
// command on its selected rows, or, with a command-UI object, to enable or disable it.
namespace view_hint {
constexpr int kShowRecord = 1;          // the hint record became the current record
constexpr int kClearDetails = 2;        // clear the detail page and the picture pane
constexpr int kDeletedItemsEmptied = 7; // the deleted-items location was emptied
constexpr int kShowCurrentAgain = 8;    // show the current record again
constexpr int kRedraw = 11;             // redraw the lists
} // namespace view_hint
