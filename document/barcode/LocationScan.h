#pragma once
// The location scan: scanned lines in walking order, a location's barcode (a line that begins
// with the capital letter "L", compared whole with the locations' LocationBarcode) followed by
// the asset numbers of the items found there. Each group moves its items to its location, the
// items' rooms found or made by name in that location, and leaves a result block that names the
// asset numbers without an item. Codes reach the SQL only as text literals made by the quoting
// helper.
#include <wx/arrstr.h>
#include <wx/string.h>

class CCollectApp;

namespace barcode {

// Ids of the texts of the scan (the string table).
inline constexpr unsigned int IDS_SCAN_MUST_START_WITH_LOCATION = 282;
inline constexpr unsigned int IDS_SCAN_BLOCK_LOCATION = 492;
inline constexpr unsigned int IDS_SCAN_ALL_FOUND = 687;

// The non-empty pieces of the text split at every carriage return and line feed, in order,
// each as it stands (neither trimmed nor case-folded).
wxArrayString SplitScannedLines(const wxString& text);
// Only a capital "L" first marks a location code.
bool IsLocationCode(const wxString& code);

// "(" and the values as text literals (apostrophes doubled) joined by ",", then ")"; "()" for
// none.
wxString BuildQuotedInList(const wxArrayString& values);

// The location whose LocationBarcode equals the code. False when there is none, and after a
// reported database error.
bool FindLocationByBarcode(CCollectApp& app, const wxString& locationCode, long& locationId,
                           wxString& locationName);

// Moves the items of one group to the location of the code: an item in a room gets the room of
// that name in the location (made when it has none), an item in another location moves there
// with its child items, and every found asset number of the group ends in the location. The
// numbers without an item go to `notFound`. The group moves as a whole or not at all. False
// (after a message or a reported error) when the location code is not found or the move failed.
bool MoveScannedAssetsToLocation(CCollectApp& app, const wxString& locationCode,
                                 const wxArrayString& assetNums, wxArrayString& notFound);

// The result block of a group: the location text and the code, a line break, then each number
// not found with " > NOT FOUND" on a line of its own, or the all-found text.
wxString LocationScanResultBlock(const wxString& locationCode, const wxArrayString& notFound);

// The line before each block: 15 hyphens.
inline constexpr const char* kResultSeparator = "---------------";

// One run over the code list (the dialog's OK): `codes` becomes the list's codes; `results`
// gets the separator and block of each group done, in order. Stops at a list that does not
// begin with a location code (with a message) and at the first group that fails (groups done
// stay done). True when every group was done.
bool RunLocationScan(CCollectApp& app, const wxString& codeList, wxArrayString& codes, wxString& results);

} // namespace barcode
