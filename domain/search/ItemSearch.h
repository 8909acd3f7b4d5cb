#pragma once
// The free-text search over the items: the table of searchable fields of the search dialog's
// scope list, the WHERE text of the two modes (all text fields, or the checked columns) built
// from the search language, and the run that copies every found item.
#include "domain/search/SearchPredicate.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/string.h>

class CDaoDatabase;
class CDataFileApp;
class CItemsSet;

namespace search {

// One searchable field of the scope list: its caption is the string `captionId` of the string
// table, or (for `kFieldCaption` rows) a field caption of the application, with
// `userCaptionOnly` for the user-defined fields that show only once the user named them.
struct SearchFieldDesc {
    static constexpr unsigned kFieldCaption = 324;
    unsigned captionId = kFieldCaption;
    unsigned fieldCaption = 0; // 0: none
    bool userCaptionOnly = false;
    wxString column;
};

// The 129 rows of the scope table, in table order.
const std::vector<SearchFieldDesc>& SearchFields();
// The notebook row's column expression: the item's notebook entries, through a subquery.
inline constexpr const char* kNotebookColumn = "***";

// The caption a row shows in the scope list; empty: the row is not offered.
wxString SearchFieldCaption(CDataFileApp& app, const SearchFieldDesc& field);

// A WHERE text, or the message that rejects the search text, or neither when there is nothing
// to search (no column checked): then no statement runs.
struct SearchWhere {
    wxString where;
    wxString message;
};

// All text fields of the item, the notebook entries among them; never the deleted items.
SearchWhere BuildAllFieldsWhere(const wxString& prepared, long deletedLocationId);
// The checked column expressions in the scope list's order, and the notebook when checked.
SearchWhere BuildCheckedColumnsWhere(const std::vector<wxString>& columns, bool notebook,
                                     const wxString& prepared, long deletedLocationId);

// Runs the item SELECT with the WHERE text (finished as the language says) as a forward-only
// snapshot and hands a copy of every found item outside the deleted-items location to `found`,
// in the engine's order. Database errors are reported through the application and end the run;
// the items handed over before stay. False after such an error.
bool RunItemSearch(CDataFileApp& app, const wxString& where,
                   const std::function<void(std::unique_ptr<CItemsSet>)>& found);

} // namespace search
