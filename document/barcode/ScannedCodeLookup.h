#pragma once
// The lookup of a scanned code: the code is compared, exactly as scanned, with the asset number,
// barcode or serial number column of the items (a code of digits alone also finds the asset
// number made from an item's ID in its older form, with a blank before it); a match is shown in the main window (its node
// and its row) or opened in the item editor, a miss opens a new item with the code or creates
// one at once. Codes reach the SQL only as text literals made by the quoting helper.
#include <functional>
#include <wx/string.h>

class CCollectApp;
class CItemsSet;

namespace barcode {

// The entries of "Search In:", in their order.
enum class SearchIn { AssetNumber = 0, Barcode = 1, SerialNumber = 2 };

// The column searched: "[AssetNum]", "[BarCode]" or "[Serial Number]".
wxString SearchColumn(SearchIn searchIn);
// Which field of a new item the code goes into: 1 asset number, 3 barcode, 2 serial number.
int CodeKind(SearchIn searchIn);
// The item SELECT (with its lookup joins) of the items whose column equals the code.
wxString BuildScannedCodeQuery(CItemsSet& set, SearchIn searchIn, const wxString& code);

// The first item the query returns.
struct ScannedItem {
    long id = 0;
    long locationId = 0;
    long roomId = 0;
    long categoryId = 0;
};

enum class ScanMatch { Found, NotFound, Failed };
// Failed after a reported database error.
ScanMatch FindScannedItem(CCollectApp& app, SearchIn searchIn, const wxString& code, ScannedItem& item);

enum class FoundAction { Display, Edit, Nothing };
enum class NotFoundAction { CreateAndEdit, CreateSilently, Nothing };

struct ScanLookupChoices {
    SearchIn searchIn = SearchIn::AssetNumber;
    FoundAction found = FoundAction::Display;
    NotFoundAction notFound = NotFoundAction::CreateAndEdit;
    // The location of a silently created item, asked for only then (a typed location may be
    // made on the way); 0 or -1: the location manager's default location.
    std::function<long()> resolveLocation;
};

// The item editor as the lookup opens it.
class IScanLookupEditor {
public:
    virtual ~IScanLookupEditor() = default;
    virtual void EditItem(long itemId) = 0;
    // A new item with the code in the field of the search column.
    virtual void EditNewItem(const wxString& code, SearchIn searchIn) = 0;
};

enum class ScanOutcome { Found, Created, NewItemOpened, NothingDone, Failed };

// Looks the code up and carries out the choices (CCollectApp::LookupScannedCode).
ScanOutcome LookupScannedCode(CCollectApp& app, const wxString& code, const ScanLookupChoices& choices,
                              IScanLookupEditor& editor);

} // namespace barcode
