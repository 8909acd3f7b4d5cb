#include "document/barcode/ScannedCodeLookup.h"

#include "document/app/CollectApp.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/AppDocument.h"
#include "platform/dao/DaoConstants.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"

#include <vector>

namespace barcode {

wxString SearchColumn(SearchIn searchIn) {
    switch (searchIn) {
    case SearchIn::Barcode:
        return "[BarCode]";
    case SearchIn::SerialNumber:
        return "[Serial Number]";
    case SearchIn::AssetNumber:
    default:
        return "[AssetNum]";
    }
}

int CodeKind(SearchIn searchIn) {
    switch (searchIn) {
    case SearchIn::Barcode:
        return 3;
    case SearchIn::SerialNumber:
        return 2;
    case SearchIn::AssetNumber:
    default:
        return 1;
    }
}

wxString BuildScannedCodeQuery(CItemsSet& set, SearchIn searchIn, const wxString& code) {
    return set.GetSelectSQL() + " WHERE " + SearchColumn(searchIn) + " = " + jet::QuoteSqlText(code);
}

namespace {

// The asset numbers a scanned code stands for: the code itself, and for a code of digits alone
// also the form with a blank before it, which numbers made from item IDs had in files of earlier
// versions (where the number was written as the engine's Str function writes a positive number).
std::vector<wxString> AssetNumbersOfCode(SearchIn searchIn, const wxString& code) {
    std::vector<wxString> numbers{code};
    if (searchIn == SearchIn::AssetNumber && !code.empty() &&
        code.find_first_not_of("0123456789") == wxString::npos)
        numbers.push_back(" " + code);
    return numbers;
}

} // namespace

ScanMatch FindScannedItem(CCollectApp& app, SearchIn searchIn, const wxString& code, ScannedItem& item) {
    ScanMatch match = ScanMatch::Failed;
    CItemsSet set(app.GetDatabase());
    const bool read = db::RunReported(app, [&] {
        match = ScanMatch::NotFound;
        for (const wxString& number : AssetNumbersOfCode(searchIn, code)) {
            set.Open(dbOpenDynaset, BuildScannedCodeQuery(set, searchIn, number), dbSeeChanges);
            if (!set.IsEOF()) {
                // Several matches: the first row the query returns is the one.
                item.id = set.m_ID;
                item.locationId = set.m_LocationID;
                item.roomId = set.m_RoomID;
                item.categoryId = set.m_CategoryID;
                match = ScanMatch::Found;
            }
            set.Close();
            if (match == ScanMatch::Found)
                break;
        }
    });
    if (!read) {
        db::CloseQuietly(set);
        return ScanMatch::Failed;
    }
    return match;
}

namespace {

// A long column that holds the pseudo-null reads as none.
long KeyOrZero(long key) {
    return key == AFX_DAO_LONG_PSEUDO_NULL ? 0 : key;
}

ScanOutcome CreateScannedItem(CCollectApp& app, const wxString& code, const ScanLookupChoices& choices) {
    long locationId = choices.resolveLocation ? choices.resolveLocation() : 0;
    // No location chosen (or none could be had): the new item goes where new items go.
    if (locationId < 0)
        locationId = 0;
    const std::optional<PlacedItem> added =
        app.AddItemForScannedCode(locationId, choices.searchIn == SearchIn::AssetNumber ? code : wxString(),
                                  choices.searchIn == SearchIn::SerialNumber ? code : wxString(),
                                  choices.searchIn == SearchIn::Barcode ? code : wxString());
    if (!added)
        return ScanOutcome::Failed;
    app.GetAppDocument().ShowMadeRecord(added->id, added->locationId, added->roomId, added->categoryId);
    return ScanOutcome::Created;
}

} // namespace

ScanOutcome LookupScannedCode(CCollectApp& app, const wxString& code, const ScanLookupChoices& choices,
                              IScanLookupEditor& editor) {
    if (code.empty())
        return ScanOutcome::NothingDone;
    ScannedItem item;
    switch (FindScannedItem(app, choices.searchIn, code, item)) {
    case ScanMatch::Failed:
        return ScanOutcome::Failed;
    case ScanMatch::Found: {
        if (choices.found == FoundAction::Nothing)
            return ScanOutcome::Found;
        IAppDocument& document = app.GetAppDocument();
        if (document.SelectLocationOrCategoryNode(KeyOrZero(item.locationId), KeyOrZero(item.roomId),
                                                  KeyOrZero(item.categoryId)))
            document.SelectRecordInActiveList(item.id);
        // The editor opens on the matching item itself, whether or not its row could be shown.
        if (choices.found == FoundAction::Edit)
            editor.EditItem(item.id);
        return ScanOutcome::Found;
    }
    case ScanMatch::NotFound:
        break;
    }
    switch (choices.notFound) {
    case NotFoundAction::CreateAndEdit:
        editor.EditNewItem(code, choices.searchIn);
        return ScanOutcome::NewItemOpened;
    case NotFoundAction::CreateSilently:
        return CreateScannedItem(app, code, choices);
    case NotFoundAction::Nothing:
    default:
        return ScanOutcome::NothingDone;
    }
}

} // namespace barcode
