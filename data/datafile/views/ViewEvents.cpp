/*
 * Translates a hint number with its record into a typed view event, and an event back into its
 * hint and record. Plain hints are matched case by case, while the hints of changed lists share
 * one table that both directions search, so a row added there works each way.
 */
#include "data/datafile/views/ViewEvents.h"

#include "data/datafile/views/ViewHint.h"

namespace {

// The hints of a changed lookup list and the list kind each names.
struct ListChangeHint {
    int hint;
    int listKind;
    bool recordAdded;
};
// Both searches take the first match, so each hint, and each pair of listKind and recordAdded, may
// stand here only once.
constexpr ListChangeHint kListChangeHints[] = {
    {view_hint::kCustomerAdded, 1, true},        {view_hint::kDealerAdded, 2, true},
    {view_hint::kInsurerAdded, 4, true},         {view_hint::kManufacturerAdded, 3, true},
    {view_hint::kSetAdded, 6, true},             {view_hint::kBeneficiariesChanged, 14, false},
    {view_hint::kVehiclesChanged, 18, false},
};

} // namespace

std::optional<ViewEvent> ViewEventForHint(int hint, CDisplayRecord* record) {
    switch (hint) {
    case view_hint::kShowRecord:
        return view_event::RecordShown{record};
    case view_hint::kClearDetails:
        return view_event::DetailsCleared{};
    case view_hint::kDeletedItemsEmptied:
        return view_event::DeletedItemsEmptied{};
    case view_hint::kShowCurrentAgain:
        return view_event::CurrentRecordChanged{};
    case view_hint::kStopRedraw:
        return view_event::RedrawStopped{};
    case view_hint::kRedraw:
        return view_event::RedrawResumed{};
    default:
        break;
    }
    // Hint 16, kDealerAdded, becomes ListChanged with list kind 2 and recordAdded true; a number
    // in no row ends in nullopt.
    for (const ListChangeHint& change : kListChangeHints)
        if (change.hint == hint)
            return view_event::ListChanged{change.listKind, record, change.recordAdded};
    return std::nullopt;
}

int HintOfViewEvent(const ViewEvent& event) {
    struct HintOf {
        int operator()(const view_event::RecordShown&) const { return view_hint::kShowRecord; }
        int operator()(const view_event::DetailsCleared&) const { return view_hint::kClearDetails; }
        int operator()(const view_event::CurrentRecordChanged&) const { return view_hint::kShowCurrentAgain; }
        int operator()(const view_event::DeletedItemsEmptied&) const { return view_hint::kDeletedItemsEmptied; }
        int operator()(const view_event::RedrawStopped&) const { return view_hint::kStopRedraw; }
        int operator()(const view_event::RedrawResumed&) const { return view_hint::kRedraw; }
        int operator()(const view_event::ListChanged& change) const {
            for (const ListChangeHint& known : kListChangeHints)
                if (known.listKind == change.listKind && known.recordAdded == change.recordAdded)
                    return known.hint;
            // No row holds this pair, as with list kind 1 and recordAdded false; ViewEventForHint
            // answers no event for 0.
            return 0;
        }
    };
    // std::visit needs an overload for every alternative, so a new event type does not compile
    // until HintOf handles it.
    return std::visit(HintOf{}, event);
}

CDisplayRecord* RecordOfViewEvent(const ViewEvent& event) {
    if (const auto* shown = std::get_if<view_event::RecordShown>(&event))
        return shown->record;
    if (const auto* change = std::get_if<view_event::ListChanged>(&event))
        return change->record;
    return nullptr;
}
