#pragma once
// The sort map of item report tables: the report's sort keys ("Asset." and a field name, or
// "Asset." and the caption the user gave the field, dates with " ASC" or " DESC") turned into
// the ORDER BY list of the item SELECT. CItemsSet::BuildOrderBy answers it.
//
// Keys built from captions follow the field captions of the moment: by default the application's
// (CDataFileApp::GetFieldCaption), so a renamed field is sorted by its new name; without an
// application object a field has its label from the string table with the blanks removed (or,
// when the caller asks for an empty text in that case, an empty text). An item set sorts by
// the captions of its services (ItemRecordServices::GetSortKeyCaption).
#include <functional>
#include <wx/string.h>

// The caption of a caption id; `emptyWhenNone` asks for an empty text when no caption record
// has the id, instead of the string-table label.
using FieldCaptionLookup = std::function<wxString(unsigned int captionId, bool emptyWhenNone)>;

// The caption of a field as the application's captions give it.
wxString DefaultFieldCaption(unsigned int captionId, bool emptyWhenNone);

// Tab-separated sort keys to the ORDER BY list (without the keywords): the columns of each
// known key, compared exactly and with case, joined by ", "; unknown keys add nothing.
wxString BuildItemReportOrderBy(const wxString& sortKeys, const FieldCaptionLookup& caption);
