#pragma once
// The hint numbers of the document's view broadcast (CCollectDoc::UpdateAllViews), each the
// number of one event of data/datafile/views/ViewEvents.h.
namespace view_hint {
constexpr int kShowRecord = 1;          // the hint record became the current record
constexpr int kClearDetails = 2;        // clear the detail page and the picture pane
constexpr int kDeletedItemsEmptied = 7; // the deleted-items location was emptied
constexpr int kShowCurrentAgain = 8;    // show the current record again
constexpr int kStopRedraw = 10;         // stop redrawing while rows go in
constexpr int kRedraw = 11;             // redraw the lists
// A record (the hint record) was added to the customers, dealers, insurers, manufacturers or
// sets table; the beneficiaries or the vehicles changed.
constexpr int kCustomerAdded = 15;
constexpr int kDealerAdded = 16;
constexpr int kInsurerAdded = 17;
constexpr int kManufacturerAdded = 18;
constexpr int kSetAdded = 21;
constexpr int kBeneficiariesChanged = 22;
constexpr int kVehiclesChanged = 23;
} // namespace view_hint
