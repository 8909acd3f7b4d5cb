#pragma once
// The destination fields each import target offers, as constant tables of ImportFieldDesc
// rows, and the automatic match of a source column name against them. The captions of the
// renamable item fields follow the captions the user gave those fields: the tables that hold
// them are built through a caption source each time they are used.
#include "data/datafile/FieldCode.h"

#include <functional>
#include <vector>
#include <wx/string.h>

namespace import_fields {

// The kind of value of a destination.
enum ValueKind : int { kDate = 0, kText = 1, kNumber = 3, kCurrency = 4 };

// The record kind an import goes into, as the mapping list and its combo know it.
enum DestinationKind : int {
    kItems = 0,
    kCustomers = 1,
    kDealers = 2,
    kManufacturers = 3,
    kInsurers = 4,
    kEmployees = 14,
    kNotebookEntries = 15,
};

// The caption string id of a renamable row.
inline constexpr int kRenamableCaptionId = 324;

struct ImportFieldDesc {
    // The caption id of a renamable row (whose caption is that field's caption), else 0.
    int captionId = 0;
    // The caption shown and matched; a renamable row's is the field's current caption (empty
    // for a user field the user gave no caption).
    wxString caption;
    FieldCode code = 0;
    int kind = kText;
    // The longest text the import keeps, for a text row; 0 for the other kinds.
    int maxLength = 0;
    // The data-file column name, a second name the automatic match accepts; may be empty.
    wxString alias;
    // A renamable row whose caption is only what the user gave it.
    bool userCaptionOnly = false;
    bool renamable = false;
};

using FieldTable = std::vector<ImportFieldDesc>;

// The caption of a renamable row: the user's caption or the field's default one; with
// `userCaptionOnly` only the user's own caption (else empty).
using CaptionSource = std::function<wxString(long captionId, bool userCaptionOnly)>;

// The item tables: the one of the import loop and automatic match, and the one the
// destination combo offers.
FieldTable ItemImportFields(const CaptionSource& captions);
FieldTable ItemPickListFields(const CaptionSource& captions);
const FieldTable& ContactImportFields();
const FieldTable& EmployeeImportFields();
const FieldTable& NotebookImportFields();

// The table of the automatic match and of the loops for a destination kind.
FieldTable MatchTableFor(DestinationKind kind, const CaptionSource& captions);
// The table the destination combo offers for a destination kind.
FieldTable PickTableFor(DestinationKind kind, const CaptionSource& captions);

// The longest text kept for a code: the row's maximum length when it is a text row, else 50
// (also for a code the table does not hold).
int LongestLength(const FieldTable& table, FieldCode code);

// The row that a source column name matches (its caption or its alias, whole texts, ignoring
// case); when several do, the last one in table order. -1 when none does or the name is empty.
int AutoMatch(const FieldTable& table, const wxString& sourceName);

} // namespace import_fields
