// The set dialog and the contact dialogs on a real data file, driven through their handlers;
// and the records' EditRecord, which opens them through the editor registry and tells the
// views after OK.
// Before the hyperlink header: its generic static text hides the native one when it comes first.
#include <wx/stattext.h>

#include "data/datafile/RecordKinds.h"
#include "document/app/CollectApp.h"
#include "document/app/PreferenceServices.h"
#include "document/doc/CollectDoc.h"
#include "document/doc/DocumentViews.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/SetsSet.h"
#include "tests/windows/editors/EditorTestSupport.h"
#include "widgets/controls/HyperLink.h"
#include "windows/editors/CategorySheet.h"
#include "windows/editors/CompanyInfoPage.h"
#include "windows/editors/ContactDlg.h"
#include "windows/editors/EditorOpeners.h"
#include "windows/editors/LocationSheet.h"
#include "windows/editors/RecordEditorsInstall.h"
#include "windows/editors/SetDlg.h"

#include <wx/app.h>
#include <wx/toplevel.h>

using namespace editors_test;

namespace {

class DialogsTest : public EditorDataFileTest {};

// The editor window a record opened, once it shows.
template <class Window> Window* ShownTopLevel() {
    // Returns the first shown window that is a Window or derives from it, so asking for
    // CContactDlg also finds the dialog of a dealer. Callers must check for null before using the
    // result.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<Window*>(window); found && found->IsShown())
            return found;
    return nullptr;
}

// Keeps the hint of each event in the order of arrival. A test that cares about one edit clears
// the list just before it.
class RecordingView : public IDocumentView {
public:
    void OnViewEvent(const ViewEvent& event) override { hints.push_back(HintOfViewEvent(event)); }
    std::vector<int> hints;
};

} // namespace

// One row goes through three dialogs: added without a name, edited from a list, then deleted
// behind the back of a third dialog. Each part relies on the key taken from the first.
TEST_F(DialogsTest, SetDialogAddsAndEditsGroupsWithNullForEmptyTexts) {
    // The cast says which kind of source the null stands for, as the dialog is also built from a
    // CSetsSet further down.
    CSetDlg add(CSetDlg::IDS_ADD_GROUP, static_cast<CSet*>(nullptr), nullptr);
    ASSERT_EQ(RunModalSteps(add,
                            [&] {
                                Type(add, CSetDlg::IDC_COMMENTS, "Things lent out");
                                SaveScreenshot(add, "set-dialog-add.png");
                                Press(add, wxID_OK);
                            }),
              wxID_OK)
        << Messages();
    // The key is read from the dialog's own set after OK. A value above 0 shows that the insert
    // gave the row a key, and the queries below use it to find the row.
    const long id = add.GetRecordSet()->m_NameId;
    ASSERT_GT(id, 0);
    // The name was left untouched while only the comments were typed, so the column must hold Null
    // and not an empty text.
    EXPECT_EQ(Text(wxString::Format("SELECT Name FROM Sets WHERE NameId = %ld", id).ToStdString()), "<null>");
    EXPECT_EQ(add.GetTitle(), "Add Group");

    CSetsSet list(Db());
    list.Open(dbOpenDynaset, "SELECT * FROM Sets", dbSeeChanges);
    ASSERT_FALSE(list.IsEOF());
    CSetDlg edit(CSetsSet::IDS_EDITOR_CAPTION, &list, nullptr);
    wxString shown;
    ASSERT_EQ(RunModalSteps(edit,
                            [&] {
                                shown = EditText(edit, CSetDlg::IDC_COMMENTS);
                                Type(edit, CSetDlg::IDC_NAME, "Loans");
                                // Emptying a text that had been stored must bring the column back
                                // to Null, just as a field never filled in does.
                                Type(edit, CSetDlg::IDC_COMMENTS, "");
                                SaveScreenshot(edit, "set-dialog-edit.png");
                                Press(edit, wxID_OK);
                            }),
              wxID_OK);
    EXPECT_EQ(shown, "Things lent out");
    EXPECT_EQ(Text(wxString::Format("SELECT Name FROM Sets WHERE NameId = %ld", id).ToStdString()), "Loans");
    EXPECT_EQ(Text(wxString::Format("SELECT Description FROM Sets WHERE NameId = %ld", id).ToStdString()),
              "<null>");
    EXPECT_EQ(list.m_NameId, id); // the list's set stands on the edited row

    // A row deleted meanwhile cannot be written: OK is disabled and Cancel closes.
    Run(wxString::Format("DELETE FROM Sets WHERE NameId = %ld", id));
    CSetsSet stale(Db());
    // This set is not opened: it gets nothing but the key of the row deleted above, so the dialog
    // has to find out for itself that the row is gone.
    stale.m_NameId = id;
    CSetDlg gone(CSetsSet::IDS_EDITOR_CAPTION, &stale, nullptr);
    // Starts with the value the test does not expect. If the steps never ran, the check after the
    // dialog would fail instead of passing by chance.
    bool okEnabled = true;
    EXPECT_EQ(RunModalSteps(gone,
                            [&] {
                                okEnabled = IsEnabled(gone, wxID_OK);
                                Press(gone, wxID_CANCEL);
                            }),
              wxID_CANCEL);
    EXPECT_FALSE(okEnabled);
    // No row at all is left, so the dialog on the deleted row did not insert it again.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Sets"), 0);
}

// Follows the buttons while fields are filled and emptied, then reads the columns back. The second
// dialog changes one field of the stored row, to show that the others survive a save.
TEST_F(DialogsTest, CustomerNeedsNameOrCompanyAndStoresNullForClearedFields) {
    CCustomerDlg dialog(CCustomerDlg::Info().addCaptionId, static_cast<CCustomer*>(nullptr), nullptr);
    // Each flag starts as the opposite of what is expected, so steps that did not run cannot pass.
    bool okAtStart = true, okWithCompany = false, sendEnabled = false;
    ASSERT_EQ(RunModalSteps(dialog,
                            [&] {
                                okAtStart = IsEnabled(dialog, wxID_OK);
                                Type(dialog, 1291, "Acme Ltd");
                                okWithCompany = IsEnabled(dialog, wxID_OK);
                                Type(dialog, 1302, "   ");
                                sendEnabled = IsEnabled(dialog, 1305); // blanks count as text
                                // Emptied again after the button was sampled, so that Email is
                                // expected to be Null and not three blanks.
                                Type(dialog, 1302, "");
                                Type(dialog, 1292, wxString('a', 150));
                                Type(dialog, 1298, "555 0100");
                                SaveScreenshot(dialog, "customer-dialog.png");
                                Press(dialog, wxID_OK);
                            }),
              wxID_OK)
        << Messages();
    EXPECT_FALSE(okAtStart);
    EXPECT_TRUE(okWithCompany);
    EXPECT_TRUE(sendEnabled);
    const long id = dialog.GetRecordSet()->m_ID;
    // Shared tail of the queries below. It picks the row by its key, so other customers in the
    // file cannot answer for it.
    const std::string where = " FROM Customers WHERE CustomerID = " + std::to_string(id);
    EXPECT_EQ(Text("SELECT CustomerName" + where), "<null>");
    EXPECT_EQ(Text("SELECT CompanyName" + where), "Acme Ltd");
    EXPECT_EQ(Text("SELECT Email" + where), "<null>");
    EXPECT_EQ(Text("SELECT length(Address)" + where), "150"); // the street takes 200 characters
    EXPECT_EQ(dialog.GetTitle(), "Add Customer");

    // Edited from its list: the phone is cleared, the row keeps the rest.
    CCustomersSet list(Db());
    list.Open(dbOpenDynaset, "SELECT * FROM Customers", dbSeeChanges);
    // Here only the phone is changed. The company name is checked afterwards because a save that
    // wrote unread fields would lose it.
    CCustomerDlg edit(CCustomersSet::IDS_EDITOR_CAPTION, &list, nullptr);
    ASSERT_EQ(RunModalSteps(edit,
                            [&] {
                                Type(edit, 1298, "");
                                Press(edit, wxID_OK);
                            }),
              wxID_OK);
    EXPECT_EQ(Text("SELECT Phone" + where), "<null>");
    EXPECT_EQ(Text("SELECT CompanyName" + where), "Acme Ltd");
}

// Runs the same steps on the three kinds of contact dialog. What differs between them, such as
// control ids, captions, table and name column, comes from the case and its ContactDialogInfo, so
// a further kind needs just another entry.
TEST_F(DialogsTest, ContactFamilyCaptionsLinksAndRows) {
    std::vector<wxString> opened;
    // The opener is set for the class and not for one dialog. This one records the address and
    // returns true, so no browser or mail program is started by the test.
    CHyperLink::SetUrlOpener([&](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const ContactDialogInfo& info;
        const char* table;
        const char* nameColumn;
        const char* screenshot;
        const char* addCaption;
        const char* nameLabel;
    };
    const Case cases[] = {
        {CDealerDlg::Info(), "Dealers", "DealerName", "dealer-dialog.png", "Add Dealer", "&Dealer:"},
        {CInsurerDlg::Info(), "Insurers", "InsurerName", "insurer-dialog.png", "Add an Insurer", "&Insurer:"},
        // The manufacturers follow the user's caption of field 723, "Company" by default.
        {CManufacturerDlg::Info(), "Manufacturers", "CompanyName", "manufacturer-dialog.png", "Add Company",
         "Company:"},
    };
    // The same field has a different control id in each dialog. The ids array is indexed by the
    // value of the ContactField, so the order of that enumeration and of the array must agree.
    auto id = [](const ContactDialogInfo& info, ContactField field) {
        return info.ids[static_cast<size_t>(field)];
    };
    for (const Case& c : cases) {
        // Both recorders are emptied for each case, since the checks below expect exactly two
        // addresses and one message per dialog.
        opened.clear();
        prompts.messages.clear();
        std::unique_ptr<CContactDlg> dialog = CContactDlg::CreateForAdd(c.info, nullptr);
        wxString label;
        bool goAtStart = true;
        const int result = RunModalSteps(*dialog, [&] {
            // The label has to be read while the dialog runs, along with the button states, before
            // OK ends it.
            label = static_cast<wxStaticText*>(dialog->FindWindow(1606))->GetLabel();
            goAtStart = IsEnabled(*dialog, c.info.goButton);
            Type(*dialog, id(c.info, ContactField::WebSite), "file:///etc/passwd");
            Press(*dialog, c.info.goButton); // refused: not a web address
            Type(*dialog, id(c.info, ContactField::WebSite), "example.com");
            Press(*dialog, c.info.goButton);
            Type(*dialog, id(c.info, ContactField::Email), "sales@example.com");
            Press(*dialog, c.info.sendButton);
            Type(*dialog, id(c.info, ContactField::Name), "Northwind");
            Type(*dialog, id(c.info, ContactField::Country), "Peru");
            SaveScreenshot(*dialog, c.screenshot);
            Press(*dialog, wxID_OK);
        });
        ASSERT_EQ(result, wxID_OK) << c.table << Messages();
        EXPECT_EQ(dialog->GetTitle(), c.addCaption);
        EXPECT_EQ(label, c.nameLabel);
        EXPECT_FALSE(goAtStart);
        EXPECT_EQ(opened, (std::vector<wxString>{"http://example.com", "mailto:sales@example.com"}))
            << c.table;
        // The one message belongs to the refused file address; the two addresses that were opened
        // must not cause any.
        ASSERT_EQ(prompts.messages.size(), 1u) << c.table;
        EXPECT_EQ(prompts.messages[0].text, LoadStringResource(42603));
        EXPECT_EQ(
            Text(std::string("SELECT Country FROM ") + c.table + " WHERE " + c.nameColumn + " = 'Northwind'"),
            "Peru");
        // A field nobody typed into ends up as Null in each of the three tables.
        EXPECT_EQ(
            Text(std::string("SELECT Phone FROM ") + c.table + " WHERE " + c.nameColumn + " = 'Northwind'"),
            "<null>");
    }
    // The opener writes to a vector local to this test and must not be called once that vector is
    // gone.
    CHyperLink::SetUrlOpener(nullptr);
}

TEST_F(DialogsTest, ContactWhoseRowWentStoresNothingAndCancelCloses) {
    Run("INSERT INTO Insurers (InsurerName) VALUES ('Gone')");
    CInsurersSet list(Db());
    // The set is opened before the row is deleted. It therefore still stands on an insurer that
    // the file no longer has when the dialog is built from it.
    list.Open(dbOpenDynaset, "SELECT * FROM Insurers", dbSeeChanges);
    Run("DELETE FROM Insurers");
    CInsurerDlg dialog(CInsurersSet::IDS_EDITOR_CAPTION, &list, nullptr);
    bool okEnabled = true;
    EXPECT_EQ(RunModalSteps(dialog,
                            [&] {
                                okEnabled = IsEnabled(dialog, wxID_OK);
                                Press(dialog, wxID_CANCEL);
                            }),
              wxID_CANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Insurers"), 0);
    // Here the user must also be told something, whereas the set dialog's test checks only the
    // disabled button.
    EXPECT_FALSE(prompts.messages.empty());
}

// These commands build and run their dialogs themselves, so the test has no dialog object to give
// to RunModalSteps. It queues its steps on the application and finds the window by its class.
TEST_F(DialogsTest, AddCommandsStoreTheRowAndHandACopyToTheDocument) {
    CCollectDoc document(program);
    document.OnNewDocument();
    // Queued before the command is called, because AddSetRecord does not return until its dialog
    // is closed.
    wxTheApp->CallAfter([&] {
        auto* dialog = ShownTopLevel<CSetDlg>();
        ASSERT_NE(dialog, nullptr);
        Type(*dialog, CSetDlg::IDC_NAME, "Heirlooms");
        Press(*dialog, wxID_OK);
    });
    EXPECT_TRUE(editors::AddSetRecord(nullptr));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Sets WHERE Name = 'Heirlooms'"), 1);

    wxTheApp->CallAfter([&] {
        auto* dialog = ShownTopLevel<CContactDlg>();
        ASSERT_NE(dialog, nullptr);
        Press(*dialog, wxID_CANCEL);
    });
    // A cancelled dialog must make the command return false, and the row count below shows that
    // nothing was inserted.
    EXPECT_FALSE(editors::AddContactRecord(CDealersSet::kListKind, nullptr));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers"), 0);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(DialogsTest, RecordsOpenTheirEditorsThroughTheRegistryAndTellTheViews) {
    // Puts the editors in the registry and in the preference services. It has to come before the
    // EditRecord calls and before the two services at the end are used.
    editors::PutRecordEditors(RecordKinds(), GetPreferenceServices());
    CCollectDoc document(program);
    document.OnNewDocument();
    RecordingView view;
    // The document now holds the address of a local object. The view is destroyed before the
    // document, as it is declared later, so it must be removed before the test ends.
    document.AddView(&view);

    CDealersSet dealers(Db());
    Run("INSERT INTO Dealers (DealerName) VALUES ('Shop')");
    dealers.Open(dbOpenDynaset, "SELECT * FROM Dealers", dbSeeChanges);
    // EditRecord blocks while its dialog is open, so the steps that type and press OK are queued
    // first.
    wxTheApp->CallAfter([&] {
        auto* dialog = ShownTopLevel<CContactDlg>();
        ASSERT_NE(dialog, nullptr);
        Type(*dialog, 1127, "555 0199");
        Press(*dialog, wxID_OK);
    });
    dealers.EditRecord();
    EXPECT_EQ(Text("SELECT Phone FROM Dealers WHERE DealerName = 'Shop'"), "555 0199");
    EXPECT_FALSE(view.hints.empty());

    CLocationTableSet locations(Db());
    // The query is narrowed to a single location because EditRecord edits the row the set stands
    // on.
    locations.Open(
        dbOpenDynaset,
        wxString::Format("SELECT * FROM BrindleLocations WHERE LocationID = %ld", ordinaryLocation),
        dbSeeChanges);
    // Forgets the events of the dealer edit, so that the check below sees just those of the
    // location.
    view.hints.clear();
    wxTheApp->CallAfter([&] {
        auto* sheet = ShownTopLevel<CLocationSheet>();
        ASSERT_NE(sheet, nullptr);
        Type(*sheet, CLocationInfoPage::IDC_DESCRIPTION, "Where we live");
        Press(*sheet, wxID_OK);
    });
    locations.EditRecord();
    EXPECT_EQ(Text("SELECT LocationNotes FROM BrindleLocations WHERE LocationID = " +
                   std::to_string(ordinaryLocation)),
              "Where we live");
    // Exactly one event, with hint 8, may reach the view for one edited location; a second
    // notification would fail here.
    EXPECT_EQ(view.hints, std::vector<int>{8});
    document.RemoveView(&view);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();

    // The Preferences sheet gets its company page and its dialog of a new category.
    const PreferenceServices& preferences = GetPreferenceServices();
    // The service is checked before the call below uses it, so a missing one stops the test with a
    // clear failure.
    ASSERT_TRUE(preferences.makeCompanyPage);
    EXPECT_NE(dynamic_cast<CCompanyInfoPage*>(preferences.makeCompanyPage().get()), nullptr);
    ASSERT_TRUE(preferences.askNewCategory);
    wxTheApp->CallAfter([&] {
        auto* dialog = ShownTopLevel<CCategoryPropsDlg>();
        ASSERT_NE(dialog, nullptr);
        Type(*dialog, 1508, "Jewellery");
        Press(*dialog, wxID_OK);
    });
    // The service hands the typed values back through this object. The test reads the name from it
    // and not from the data file.
    NewCategoryFields fields;
    EXPECT_TRUE(preferences.askNewCategory(nullptr, "Add a Category", fields));
    EXPECT_EQ(fields.name, "Jewellery");
}
