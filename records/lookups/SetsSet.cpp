/*
 * Binds the Sets table to three members and searches, copies and deletes its rows. Both searches
 * begin with OpenForSearch and leave the recordset open after a hit, so the found row stays
 * current and the next search can reuse it; a search that finds no match closes it. The delete of
 * the current set goes through the application object, which counts the items that refer to it and
 * asks the user. The statement for listed sets carries the item check in its own SQL instead.
 */
#include "records/lookups/SetsSet.h"

#include "records/lookups/LookupApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/LookupColumns.h"

#include <typeinfo>

namespace {

// The columns in the set's field order; the name and the description carry their codes.
using S = CSetsSet;
const LookupColumn<CSetsSet> kSetColumns[] = {
    {"[NameId]", &S::m_NameId},
    {"[Name]", &S::m_Name, S::kFieldName},
    {"[Description]", &S::m_Description, S::kFieldDescription},
};
static_assert(std::size(kSetColumns) == CSetsSet::kFieldCount, "one entry per bound column");

} // namespace

CSetsSet::CSetsSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    // OpenForSearch passes AFX_DAO_USE_DEFAULT_TYPE and so gets this type. FindFirst does not work
    // on a table-type recordset, so the default must stay one that can be searched.
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
}

CSetsSet::~CSetsSet() = default;

CSetsSet& CSetsSet::operator=(const CSetsSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

void CSetsSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeLookupColumns(pFX, *this, kSetColumns);
}

void CSetsSet::CopyColumnValues(const CDisplayRecord& other) {
    // The exact types are compared, so a record of another class leaves the members unchanged and
    // nothing is reported. The key is copied as well, which is why AddCopiedRow puts the new row's
    // own key back afterwards.
    if (typeid(other) == typeid(*this))
        CopyLookupColumns(*this, static_cast<const CSetsSet&>(other), kSetColumns);
}

FieldCode CSetsSet::GetFieldCode(const wxString& columnName) {
    if (columnName == "Name")
        return kFieldName;
    if (columnName == "Description")
        return kFieldDescription;
    return 0;
}

wxString CSetsSet::GetFieldText(FieldCode code) {
    return LookupColumnText(*this, code, kSetColumns, kUnknownFieldText);
}

wxString CSetsSet::GetColumnName(FieldCode code) {
    switch (code) {
    case kFieldDescription:
        return "Description";
    case kFieldName:
        return "Name";
    case -1:
    case -2:
        return "NameId";
    default:
        return wxString();
    }
}

bool CSetsSet::IsComparableField(FieldCode code) const {
    return code == kFieldDescription || code == kFieldName;
}

void CSetsSet::EditRecord(int, long) {
    RunKindEditor({LoadStringResource(IDS_EDITOR_CAPTION)}, nullptr);
}

bool CSetsSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    // The key decides which row goes; the name serves only for the texts shown to the user. A
    // refusal, a "no" and a failed statement all come back as false.
    return app && app->DeleteSetIfUnused(m_NameId, m_Name);
}

wxString CSetsSet::DeleteUnusedStatement(const wxString& listedKeys) {
    // An item names up to three sets, wherever it lies; each of them keeps the set, as the
    // delete of a single set checks.
    wxString statement = "DELETE * FROM [Sets] WHERE [NameId] In " + listedKeys;
    // Nulls must be filtered out of each subquery: with one among its values NOT IN gives Null
    // instead of true, and no set would be deleted. For the listed keys (3,5) and an item whose
    // SetId2 is 5, the second condition keeps set 5, while set 3 goes if no item names it.
    for (const char* column : {"SetId", "SetId2", "SetId3"})
        statement +=
            wxString::Format(" AND [NameId] NOT IN (SELECT DISTINCT [%s] FROM [Assets] WHERE [%s] IS "
                             "NOT NULL)",
                             column, column);
    return statement + ";";
}

bool CSetsSet::OpenForSearch() {
    if (!IsOpen()) {
        Open(AFX_DAO_USE_DEFAULT_TYPE, GetDefaultSQL(), dbSeeChanges);
        return !IsEOF();
    }
    // This branch concerns a set that was already open. Closing it lets the call after this one
    // open the table afresh.
    if (IsEOF()) {
        Close();
        return false;
    }
    return true;
}

bool CSetsSet::OpenByID(long id) {
    return db::ReadReported(false, [&] {
        if (!OpenForSearch())
            return false;
        if (FindKey(id))
            return true;
        Close();
        return false;
    });
}

// 0 stands for an unknown name, an empty table and a failed read alike. After a hit the set stays
// open on the found row, so its other members can be read too.
long CSetsSet::FindIDByName(const wxString& name) {
    return db::ReadReported(0, [&]() -> long {
        if (!OpenForSearch())
            return 0;
        // The quoting keeps an apostrophe, as in "Driver's tools", from ending the SQL text early.
        if (FindFirst("[Name] = " + jet::QuoteSqlText(name)))
            return m_NameId;
        Close();
        return 0;
    });
}
