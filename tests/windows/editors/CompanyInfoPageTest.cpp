// The company page in a record-editor sheet on a real data file: OK stores the row and the
// in-memory company record, Cancel leaves both, a tab never shown changes nothing, and a GIF
// logo is kept as a JPEG beside it without overwriting a file of the user's.
#include "windows/editors/CompanyInfoPage.h"
#include "windows/editors/OrvanePropertySheet.h"
#include "records/lookups/CompanySet.h"
#include "tests/windows/editors/EditorTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

using namespace editors_test;

namespace {

constexpr int kNameEdit = 1496;
constexpr int kPhoneEdit = 1503;

class CompanyInfoPageTest : public EditorDataFileTest {
protected:
    // Reads the row with the lowest AutoID straight from the data file, so it shows what was
    // really stored and not what the page or the in-memory record holds.
    std::string StoredName() { return Text("SELECT CompanyName FROM CompanyInfo ORDER BY AutoID LIMIT 1"); }
};

// The company page sits at index 1 behind a plain page. A test that wants it shown must therefore
// call SetActivePage(1) before running the sheet, and one that leaves the call out gets a company
// page that is not opened.
struct PreferencesLikeSheet {
    PreferencesLikeSheet() : sheet("Stowly Preferences", nullptr, 0, false), other("Other") {
        sheet.AddPage(&other);
        sheet.AddPage(&company);
    }
    // The pages go before their sheet.
    COrvanePropertySheet sheet;
    CPropertyPage other;
    CCompanyInfoPage company;
};

} // namespace

// The Cancel round runs first, while the file and the in-memory name are still untouched; the OK
// round would change both and leave nothing to compare with.
TEST_F(CompanyInfoPageTest, OkStoresTheRowAndTheInMemoryRecordCancelNeither) {
    const std::string before = StoredName();
    {
        // This sheet lives in its own block, so it is destroyed before the second one is built and
        // reads the row anew.
        PreferencesLikeSheet t;
        t.sheet.SetActivePage(1);
        ASSERT_EQ(RunModalSteps(t.sheet,
                                [&] {
                                    Type(t.company, kNameEdit, "Changed");
                                    Press(t.sheet, wxID_CANCEL);
                                }),
                  wxID_CANCEL);
    }
    EXPECT_EQ(StoredName(), before);
    // The in-memory name is still empty at this point. Had Cancel copied the edits, it would be
    // "Changed".
    EXPECT_EQ(lookups.GetCompanyInfo()->m_CompanyName.ToStdString(), std::string());

    PreferencesLikeSheet t;
    t.sheet.SetActivePage(1);
    wxString shown;
    ASSERT_EQ(RunModalSteps(t.sheet,
                            [&] {
                                // Read before anything is typed: it must equal the name stored
                                // before the cancelled round.
                                shown = EditText(t.company, kNameEdit);
                                Type(t.company, kNameEdit, "Corrivale & Sons");
                                Type(t.company, kPhoneEdit, "555 0123");
                                SaveScreenshot(t.sheet, "company-page.png");
                                Press(t.sheet, wxID_OK);
                            }),
              wxID_OK)
        << Messages();
    EXPECT_EQ(shown.ToStdString(), before);
    EXPECT_EQ(StoredName(), "Corrivale & Sons");
    EXPECT_EQ(Text("SELECT Phone FROM CompanyInfo ORDER BY AutoID LIMIT 1"), "555 0123");
    EXPECT_EQ(lookups.GetCompanyInfo()->m_CompanyName, "Corrivale & Sons");
}

// OK on the sheet must not make a page without windows write its fields. IsCreated() being false
// shows that the company page had no controls to read from.
TEST_F(CompanyInfoPageTest, TabNeverShownChangesNothing) {
    const std::string before = StoredName();
    PreferencesLikeSheet t;
    ASSERT_EQ(RunModalSteps(t.sheet, [&] { Press(t.sheet, wxID_OK); }), wxID_OK);
    EXPECT_FALSE(t.company.IsCreated());
    EXPECT_EQ(StoredName(), before);
}

TEST_F(CompanyInfoPageTest, GifLogoBecomesAJpegBesideItAndClearEmptiesThePath) {
    // A one-pixel GIF, written byte by byte (the toolkit saves GIFs only from palette images).
    static const unsigned char kGif[] = {'G', 'I', 'F', '8', '9', 'a',  1, 0, 1, 0,   0x80, 0, 0,   0xff, 0,
                                         0,   0,   0,   0,   '!', 0xf9, 4, 0, 0, 0,   0,    0, ',', 0,    0,
                                         0,   0,   1,   0,   1,   0,    0, 2, 2, 'D', 1,    0, ';'};
    // The extension is in capitals on purpose, so the GIF has to be recognised whatever the case
    // of its name.
    const wxString gif = dir.File("Logo.GIF");
    ASSERT_TRUE(wxFFile(gif, "wb").Write(kGif, sizeof kGif));
    // This file takes the name the converted logo would get first. The conversion has to move on
    // to "Logo (1).jpg", and the bytes here are compared afterwards.
    const wxString users = dir.File("Logo.jpg");
    wxFFile(users, "w").Write("the user's own file");

    PreferencesLikeSheet t;
    t.sheet.SetActivePage(1);
    wxString afterChoice, afterClear;
    // Queued before the sheet runs, so that the path is ready when the handler of the choose
    // button asks for one.
    prompts.QueuePath(gif);
    ASSERT_EQ(RunModalSteps(t.sheet,
                            [&] {
                                Press(t.company, CCompanyInfoPage::IDC_CHOOSE_LOGO);
                                afterChoice = EditText(t.company, CCompanyInfoPage::IDC_LOGO_PATH);
                                Press(t.sheet, wxID_OK);
                            }),
              wxID_OK)
        << Messages();
    EXPECT_EQ(afterChoice, dir.File("Logo (1).jpg"));
    EXPECT_TRUE(wxFileName::FileExists(afterChoice));
    EXPECT_EQ(testing_support::ReadFileBytes(users), "the user's own file");
    EXPECT_EQ(Text("SELECT LogoPath FROM CompanyInfo ORDER BY AutoID LIMIT 1"), afterChoice.ToStdString());

    // A second sheet on the same row: the path stored by the first one gives the clear button
    // something to clear.
    PreferencesLikeSheet clear;
    clear.sheet.SetActivePage(1);
    ASSERT_EQ(RunModalSteps(clear.sheet,
                            [&] {
                                Press(clear.company, CCompanyInfoPage::IDC_CLEAR_LOGO);
                                afterClear = EditText(clear.company, CCompanyInfoPage::IDC_LOGO_PATH);
                                Press(clear.sheet, wxID_OK);
                            }),
              wxID_OK);
    EXPECT_EQ(afterClear, "");
    // COALESCE makes Null and an empty text look alike, so the check accepts either form of an
    // empty path.
    EXPECT_EQ(Text("SELECT COALESCE(LogoPath, '') FROM CompanyInfo ORDER BY AutoID LIMIT 1"), "");
}
