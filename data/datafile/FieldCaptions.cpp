// The captions the user gave item fields: the rows of FieldNames that carry a new name, and
// the built-in rows, loaded into the application's caption list; and the map from a caption ID
// to the item field code through which the pages and reports read a renamed user field.
#include "core/app/FieldName.h"
#include "data/datafile/DaoVariantText.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/StringTable.h"

#include <new>

namespace {

constexpr unsigned int IDS_DEPT_ABBREVIATION = 434; // "Dept."
constexpr unsigned int IDS_DEPARTMENT = 399;        // "Department"

struct CaptionRange {
    long firstCaptionId;
    long lastCaptionId;
    long firstFieldCode;
};

// Caption ID to item field code, for every user field.
constexpr CaptionRange kUserFieldCodes[] = {
    {729, 730, 30},  // user text fields 1, 2
    {904, 913, 97},  // user text fields 3 to 12
    {80, 80, 133},   // user text field 13
    {82, 82, 134},   // user text field 14
    {90, 99, 135},   // user text fields 15 to 24
    {915, 915, 145}, // 25
    {101, 101, 146}, // 26
    {918, 921, 147}, // 27 to 30
    {929, 929, 151}, // 31
    {922, 922, 152}, // 32
    {147, 147, 153}, // 33
    {205, 271, 154}, // 34 to 100
    {914, 914, 107}, // user date field 1
    {62, 62, 108},   // user date field 2
    {45, 45, 249},   // user date field 3
    {63, 64, 109},   // user currency fields 1, 2
    {65, 66, 111},   // user yes/no fields 1, 2
    {67, 67, 114},   // user yes/no field 3 (113 is no user field)
};

} // namespace

bool CDataFileApp::LoadFieldCaptions() {
    m_fieldCaptions.clear();
    if (!db::RunReported(*this, [&] {
            CDaoRecordset rows(GetDatabase());
            rows.Open(dbOpenSnapshot,
                      "SELECT * FROM [FieldNames] WHERE NewFieldName <> '' OR ([FieldType] = 0 OR "
                      "[FieldType] = 100)",
                      dbReadOnly);
            for (; !rows.IsEOF(); rows.MoveNext()) {
                CFieldName caption;
                caption.m_ID = rows.GetFieldValue("[ID]").AsLong();
                caption.m_strNewFieldName = DaoVariantToText(rows.GetFieldValue("[NewFieldName]"));
                caption.m_strOriginalFieldName = DaoVariantToText(rows.GetFieldValue("[OriginalFieldName]"));
                caption.m_FieldType = rows.GetFieldValue("[FieldType]").AsLong();
                m_fieldCaptions.push_back(std::move(caption));
            }
            rows.Close();
        }))
        return false;
    for (const CaptionRange& range : kUserFieldCodes)
        for (long id = range.firstCaptionId; id <= range.lastCaptionId; ++id)
            m_itemFieldIndexByCaption[id] = range.firstFieldCode + (id - range.firstCaptionId);
    return true;
}

wxString CDataFileApp::GetFieldCaption(wxString& result, long captionId, bool renamedOnly) const {
    for (const CFieldName& entry : m_fieldCaptions) {
        if (entry.m_ID != captionId)
            continue;
        const bool builtIn = entry.m_FieldType == CFieldName::kBuiltInField ||
                             entry.m_FieldType == CFieldName::kUserFieldsTabTitle;
        if (builtIn && entry.m_strNewFieldName.empty()) {
            result = entry.m_strOriginalFieldName == LoadStringResource(IDS_DEPT_ABBREVIATION)
                         ? LoadStringResource(IDS_DEPARTMENT)
                         : entry.m_strOriginalFieldName;
            return result;
        }
        result = entry.m_strNewFieldName;
        return result;
    }
    if (renamedOnly || captionId < 0) {
        result.clear();
        return result;
    }
    result = LoadStringResource(static_cast<unsigned int>(captionId));
    result.Replace(" ", "");
    return result;
}

long CDataFileApp::GetItemFieldIndex(long fieldNamesID) {
    return m_itemFieldIndexByCaption[fieldNamesID];
}
