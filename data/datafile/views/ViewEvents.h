#pragma once
// The events of the document's view broadcast, each with its data. The document publishes one
// event at a time to every view that subscribed; the views react to the kinds they know and
// pass over the others. UpdateAllViews(hint, record) is the same broadcast written in the hint
// numbers of data/datafile/views/ViewHint.h, which map onto these events one to one (a hint without an event
// tells nothing). Commands on the selected rows are not events: the document hands them to
// the list view in the upper pane directly.
#include <optional>
#include <variant>

class CDisplayRecord;

namespace view_event {

// The record became the current record. It stays owned by the list that shows it and is used
// only until the next RecordShown or DetailsCleared; null when its row could not be read.
struct RecordShown {
    CDisplayRecord* record = nullptr;
};
// The detail page and the picture pane go blank.
struct DetailsCleared {};
// The current record changed where it is stored: the views show it again.
struct CurrentRecordChanged {};
// The deleted-items location was emptied.
struct DeletedItemsEmptied {};
// The views stop redrawing while rows go in, until RedrawResumed.
struct RedrawStopped {};
// The views redraw again, at once.
struct RedrawResumed {};
// The records of one list kind changed: with `recordAdded` a record was added to the table
// the list shows (the list grows by one row), else the list is filled again. `record`, when
// given, is the record whose row is selected afterwards.
struct ListChanged {
    int listKind = 0;
    CDisplayRecord* record = nullptr;
    bool recordAdded = true;
};

} // namespace view_event

using ViewEvent = std::variant<view_event::RecordShown, view_event::DetailsCleared, view_event::CurrentRecordChanged,
                               view_event::DeletedItemsEmptied, view_event::RedrawStopped, view_event::RedrawResumed,
                               view_event::ListChanged>;

// The event of a hint number with its record; none for a hint that tells the views nothing.
std::optional<ViewEvent> ViewEventForHint(int hint, CDisplayRecord* record);
// The hint number of an event, and its record (null for the kinds that carry none): the way
// back to UpdateAllViews(hint, record).
int HintOfViewEvent(const ViewEvent& event);
CDisplayRecord* RecordOfViewEvent(const ViewEvent& event);
