// The field captions: what GetFieldCaption answers for built-in, renamed and unnamed fields,
// the caption-to-field-code map, and that every user field of a new data file is found under
// the caption ID its field code is mapped from.
#include "data/datafile/DaoVariantText.h"
#include "data/datafile/FieldNamesSet.h"
#include "platform/dao/DaoRecordset.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <gtest/gtest.h>

using testing_support::OpenedDataFileTest;

namespace {

class FieldCaptionsTest : public OpenedDataFileTest {
protected:
    wxString Caption(long id, bool renamedOnly) {
        wxString result = "left over";
        const wxString answer = app.GetFieldCaption(result, id, renamedOnly);
        EXPECT_EQ(answer, result);
        return answer;
    }
    void Load() { ASSERT_TRUE(app.LoadFieldCaptions()) << Messages(); }
};

} // namespace

TEST_F(FieldCaptionsTest, CaptionsFollowTheLoadedRows) {
    Run("UPDATE FieldNames SET NewFieldName = 'Serial Code' WHERE ID = 730");
    Run("UPDATE FieldNames SET NewFieldName = 'Shelf' WHERE ID = 700");
    Run("UPDATE FieldNames SET OriginalFieldName = 'Dept.' WHERE ID = 749");
    Run("DELETE FROM FieldNames WHERE ID = 30");
    Load();
    struct Case {
        long id;
        bool renamedOnly;
        const char* caption;
    } const cases[] = {
        {729, false, "UserField1"},  // no new name: the string table's caption without blanks
        {729, true, ""},             // ... or nothing when only renamed fields count
        {730, false, "Serial Code"}, // a new name, blanks kept, with either flag
        {730, true, "Serial Code"},
        {701, false, "Room"}, // a built-in row without a new name gives its built-in name
        {701, true, "Room"},
        {749, true, "Department"},   // "Dept." shows as "Department"
        {700, false, "Shelf"},       // a built-in row with a new name gives the new name
        {30, false, "Dept.Section"}, // no row: every blank removed from the string-table text
        {771, true, "User Fields"},  // the tab title row
        {99999, false, ""},          // no row and no string
    };
    for (const Case& c : cases)
        EXPECT_EQ(Caption(c.id, c.renamedOnly), wxString::FromUTF8(c.caption))
            << c.id << " " << c.renamedOnly;
}

TEST_F(FieldCaptionsTest, TheMapGivesTheFieldCodeOfEveryUserField) {
    EXPECT_EQ(app.GetItemFieldIndex(45), 0) << "nothing is mapped before the first load";
    Load();
    const std::pair<long, long> cases[] = {{729, 30},  {730, 31},  {904, 97},  {913, 106}, {80, 133},
                                           {82, 134},  {90, 135},  {99, 144},  {915, 145}, {101, 146},
                                           {918, 147}, {921, 150}, {929, 151}, {922, 152}, {147, 153},
                                           {205, 154}, {271, 220}, {914, 107}, {62, 108},  {45, 249},
                                           {63, 109},  {64, 110},  {65, 111},  {66, 112},  {67, 114}};
    for (const auto& [captionId, code] : cases)
        EXPECT_EQ(app.GetItemFieldIndex(captionId), code) << captionId;
    EXPECT_EQ(app.GetItemFieldIndex(5555), 0);
}

TEST_F(FieldCaptionsTest, EveryUserTextFieldRowOfANewFileMapsToItsOwnField) {
    // A name given on the Field Names page is stored in the field's row; the pages find the
    // field's value through the map, so the row's ID must be the mapped one.
    Load();
    CDaoRecordset rows(Db());
    rows.Open(dbOpenSnapshot, "SELECT ID, OriginalFieldName FROM FieldNames WHERE FieldType = 1");
    int checked = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const wxString caption = DaoVariantToText(rows.GetFieldValue(1));
        long n = 0;
        if (!caption.StartsWith("User Field ") || !caption.Mid(11).ToLong(&n) || n < 13)
            continue;
        EXPECT_EQ(app.GetItemFieldIndex(rows.GetFieldValue(0).AsLong()), 120 + n) << caption;
        ++checked;
    }
    EXPECT_EQ(checked, 88) << "user fields 13 to 100";
}

TEST_F(FieldCaptionsTest, RowsOfOlderFilesMoveToTheMappedCaptionIds) {
    // Files made before hold user fields 15, 25 and 27 to 32 under other IDs.
    const std::pair<long, long> moves[] = {{83, 90},   {100, 915}, {105, 918}, {106, 919},
                                           {107, 920}, {108, 921}, {112, 929}, {113, 922}};
    for (const auto& [oldId, newId] : moves)
        Run(wxString::Format("UPDATE FieldNames SET ID = %ld, NewFieldName = 'Mine %ld' WHERE ID = %ld",
                             oldId, oldId, newId));
    ASSERT_TRUE(app.RenumberFieldNames()) << Messages();
    Load();
    for (const auto& [oldId, newId] : moves) {
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM FieldNames WHERE ID = %ld", oldId)), 0);
        EXPECT_EQ(Caption(newId, true), wxString::Format("Mine %ld", oldId));
    }
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(FieldCaptionsTest, AFailedLoadIsReportedAndKeepsTheStringTableCaptions) {
    Run("UPDATE FieldNames SET NewFieldName = 'Serial Code' WHERE ID = 729");
    Load();
    app.CloseDatabase(false);
    EXPECT_FALSE(app.LoadFieldCaptions());
    EXPECT_FALSE(prompts.messages.empty());
    EXPECT_EQ(Caption(729, false), "UserField1");
}

TEST_F(FieldCaptionsTest, TheSettingsPageRecordSetBindsTheFourColumns) {
    CFieldNamesSet names(Db());
    names.Open();
    ASSERT_FALSE(names.IsEOF());
    EXPECT_FALSE(names.m_OriginalFieldName.empty());
    wxString previous;
    for (; !names.IsEOF(); names.MoveNext()) {
        EXPECT_LE(previous.CmpNoCase(names.m_OriginalFieldName), 0) << "ordered by the built-in caption";
        previous = names.m_OriginalFieldName;
    }
}
