// The company record: the record set's defaults and edit, the load of the application's copy
// with the settings made from it, and the status list written to every company row.
#include "records/lookups/CompanySet.h"
#include "core/app/AppCore.h"
#include "data/depreciation/DepreciationSettings.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include <gtest/gtest.h>

namespace {

using testing_support::LookupsDataFileTest;

using CompanySetTest = LookupsDataFileTest;

TEST_F(CompanySetTest, SetStartsWithTheConventionDefaults) {
    // The set is not opened here: these values come from its construction, not from a row.
    CCompanySet set(Db());
    EXPECT_EQ(set.m_FiscalYearStart, 1);
    EXPECT_EQ(set.m_PartialYearConvention, 3);
    EXPECT_FALSE(set.m_GenerateAssetNumber);
    EXPECT_TRUE(set.m_CompanyName.empty());
    EXPECT_EQ(set.GetDefaultSQL(), "[CompanyInfo]");
    EXPECT_EQ(set.m_nFields, 21);
}

TEST_F(CompanySetTest, LoadFillsTheApplicationRecordAndItsSettings) {
    Run("UPDATE CompanyInfo SET AssetPrefix = 'HQ-', SectionStrings = 'North;South;', FiscalYearStart = 7, "
        "PartialYearConvention = 1, City = 'Lyon'");
    CCompanyInfo* info = lookups.GetCompanyInfo();
    ASSERT_NE(info, nullptr);
    // The application's record stays empty until Load reads the table.
    EXPECT_TRUE(info->m_CompanyName.empty());
    EXPECT_TRUE(info->Load());
    // The update above did not touch the name, so this is the text the data file's own row came
    // with.
    EXPECT_EQ(info->m_CompanyName, ">> Company Name <<");
    EXPECT_EQ(info->m_City, "Lyon");
    EXPECT_EQ(info->m_FiscalYearStart, 7);
    // Load also hands values on: the prefix to the items, the section list to the core and the
    // year settings to depreciation. Code that skips Load leaves those places with old values.
    EXPECT_EQ(items.GetAssetPrefix(), "HQ-");
    EXPECT_EQ(core.GetCompanySectionStrings(), "North;South;");
    EXPECT_EQ(CCompanyDepreciationSettings::Application().Values().FiscalYearStart, 7);
    EXPECT_EQ(CCompanyDepreciationSettings::Application().GetPartialYearConvention(), 1);
    EXPECT_EQ(CCompanyDepreciationSettings::Application().GetDatabase(), Db());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(CompanySetTest, EditWritesTheFirstRowAndRefreshesTheRecord) {
    // A second row shows that the edit reaches the first row and no other.
    Run("INSERT INTO CompanyInfo (CompanyName) VALUES ('Second')");
    CCompanySet set(Db());
    // On success the set already stands on the row in edit mode, so the fields can be assigned
    // without a separate Edit.
    ASSERT_TRUE(set.OpenForEdit());
    set.m_CompanyName = "Acme";
    set.m_AssetPrefix = "AC";
    set.m_Phone = "555";
    ASSERT_TRUE(set.UpdateWithReport());
    // Refreshes the application's record from the open set, without another Load, and passes the
    // new prefix on to the items.
    lookups.SetCompanyInfo(&set);
    set.Close();
    EXPECT_EQ(lookups.GetCompanyInfo()->m_CompanyName, "Acme");
    EXPECT_EQ(items.GetAssetPrefix(), "AC");
    EXPECT_EQ(Text("SELECT CompanyName FROM CompanyInfo ORDER BY AutoID"), "Acme");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CompanyInfo WHERE CompanyName = 'Second'"), 1);

    // A fresh record can get the phone only from the file, which proves that the update was
    // stored.
    CCompanyInfo reloaded;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.m_Phone, "555");
}

TEST_F(CompanySetTest, EmptyTableOpensWithoutAnEdit) {
    Run("DELETE * FROM CompanyInfo");
    CCompanySet set(Db());
    // False here does not mean closed: the set is open but has no row to edit. Callers must check
    // the answer before assigning fields, and still close the set.
    EXPECT_FALSE(set.OpenForEdit());
    EXPECT_TRUE(set.IsOpen());
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(CompanySetTest, StatusListReachesEveryRowWithItsApostrophes) {
    Run("INSERT INTO CompanyInfo (CompanyName) VALUES ('Second')");
    lookups.GetCompanyInfo()->m_StatusStrings = "Lent to Bob's;In Use;";
    lookups.SaveStatusStrings();
    // The doubled apostrophe is SQL quoting for the single one in the text. Both rows must match.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CompanyInfo WHERE StatusStrings = 'Lent to Bob''s;In Use;'"), 2);
    CCompanyInfo reloaded;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.m_StatusStrings, "Lent to Bob's;In Use;");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST(CompanyListTest, EntriesSplitAtSemicolonsSkippingEmptyParts) {
    const wxArrayString expected = [] {
        wxArrayString list;
        list.Add("A");
        list.Add("B");
        return list;
    }();
    // Neither the empty part between two semicolons nor the one after the last makes an entry, so
    // "A;;B;" and "A;B" give the same two.
    EXPECT_EQ(CCompanyInfo::SplitList("A;;B;"), expected);
    EXPECT_EQ(CCompanyInfo::SplitList("A;B"), expected);
    EXPECT_TRUE(CCompanyInfo::SplitList("").empty());
}

} // namespace
