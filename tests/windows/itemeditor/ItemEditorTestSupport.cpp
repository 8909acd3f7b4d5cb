/*
 * Drives the item sheet through its controls and prepares the data and program state it works on.
 * The free functions find a control by its id and act on it, while the fixture builds locale, data
 * file, captions, document, places and lookups in that order before it installs the editor. The
 * sheet openers call the program's own entry points, let events run, and then look for the sheet
 * among the top-level windows. Teardown closes the sheets before it releases what they use.
 */
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"

#include "windows/itemeditor/ItemEditorInstall.h"
#include "document/app/CollectApp.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/TreeItemRef.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace itemeditor_test {

// SetValue replaces the whole text and sends the text event, so handlers run as they do for
// typing. A failed assertion here leaves only this function; the calling test goes on.
void Type(wxWindow& window, int id, const wxString& text) {
    wxWindow* control = window.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
        combo->SetValue(text);
        return;
    }
    auto* edit = dynamic_cast<wxTextCtrl*>(control);
    ASSERT_NE(edit, nullptr) << id;
    edit->SetValue(text);
}

void Choose(wxWindow& window, int id, const wxString& text) {
    auto* combo = dynamic_cast<wxComboBox*>(window.FindWindow(id));
    ASSERT_NE(combo, nullptr) << id;
    const int index = combo->FindString(text);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    combo->SetSelection(index);
    // SetSelection sends no event, so the one a click would cause is built by hand, with the id,
    // the control and the index that handlers may read.
    wxCommandEvent chosen(wxEVT_COMBOBOX, id);
    chosen.SetEventObject(combo);
    chosen.SetInt(index);
    combo->GetEventHandler()->ProcessEvent(chosen);
}

// Edits and combo boxes are both text entries and give their value; other controls give their
// label. A missing control gives a text of its own, so a comparison fails readably instead of
// crashing.
wxString ControlText(wxWindow& window, int id) {
    wxWindow* control = window.FindWindow(id);
    if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        return entry->GetValue();
    return control ? control->GetLabel() : wxString("<no control>");
}

// False also for a missing control, and for one whose parent is disabled.
bool IsEnabled(wxWindow& window, int id) {
    wxWindow* control = window.FindWindow(id);
    return control && control->IsEnabled();
}

void AnswerNextDialog(int buttonId, std::vector<wxString>* seen) {
    // Call this before the step that opens the dialog, since ShowModal does not return until it is
    // answered. The queued function then runs in the dialog's own event loop, so `seen` must live
    // until then.
    wxTheApp->CallAfter([buttonId, seen] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                // Title and labels are noted before the click, which may end the dialog.
                if (seen) {
                    seen->push_back(dialog->GetTitle());
                    for (wxWindow* child : dialog->GetChildren())
                        if (auto* label = dynamic_cast<wxStaticText*>(child))
                            seen->push_back(label->GetLabel());
                }
                wxCommandEvent click(wxEVT_BUTTON, buttonId);
                if (wxWindow* button = dialog->FindWindow(buttonId)) {
                    click.SetEventObject(button);
                    button->GetEventHandler()->ProcessEvent(click);
                }
                return;
            }
    });
}

void ItemEditorTest::SetUp() {
    locale = std::make_unique<testing_support::LocaleScope>("en_US.UTF-8");
    if (!locale->Available())
        GTEST_SKIP() << "locale en_US.UTF-8 is not installed";
    testing_support::ProgramDataFileTest::SetUp();
    // A fatal failure in the base class only leaves the base's SetUp, so it has to be checked for
    // here.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(app.EnsureNoLocationLocation()) << Messages();
    ASSERT_TRUE(app.LoadFieldCaptions()) << Messages();
    document = std::make_unique<CCollectDoc>(program);
    document->OnNewDocument();
    ASSERT_TRUE(navigation.CreateLocationMgr()) << Messages();
    ReloadPlaces();
    lookups.LoadSectionList();
    lookups.LoadStatusList();
    lookups.LoadConditionList();
    lookups.LoadAssignedToList();
    lookups.LoadEmployeeList();
    lookups.LoadVehicleList();
    InstallItemEditor(nullptr);
}

void ItemEditorTest::InstallItemEditor(std::function<void(bool)> mainWindowWaits) {
    itemeditor::ItemEditorParts items = itemeditor::ItemEditor();
    CCoinFormSheet::SetExtraPages(std::move(items.extraPages));
    RecordKinds().PutEditor(CItemsSet::kListKind, std::move(items.editor));
    RecordKinds().PutNewRecordEditor(CItemsSet::kListKind, std::move(items.newRecordEditor));
    // The hook gets the sheet while one is waited for and null afterwards, which becomes true and
    // false. It owns the function it was given, and an empty one makes it do nothing.
    CCoinFormSheet::SetRegistrationHook([waits = std::move(mainWindowWaits)](CCoinFormSheet* sheet) {
        if (waits)
            waits(sheet != nullptr);
    });
}

void ItemEditorTest::TearDown() {
    // A test's own hook may name what the test held: the sheets closed here must not reach it.
    InstallItemEditor(nullptr);
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<CCoinFormSheet*>(window))
            sheet->Destroy();
    // Destroy only marks a top-level window for deletion later. Pumping lets the sheets go while
    // the document still exists.
    Pump(3);
    document.reset();
    testing_support::ProgramDataFileTest::TearDown();
    locale.reset();
}

std::string ItemEditorTest::Text(const std::string& sql) {
    return testing_support::RawFile(DataFile()).ShownText(sql);
}

long ItemEditorTest::AddItem(const wxString& description, long locationId, const wxString& assetNumber,
                             const wxString& serial) {
    CItemsSet set(Db());
    // No stored item has the ID 0, so the set opens without rows and serves only for adding.
    set.Open(dbOpenDynaset, set.GetSelectSQL(false) + " WHERE [Assets].[ID] = 0", dbSeeChanges);
    set.AddNew();
    set.m_DescriptiveName = description;
    set.m_LocationID = locationId;
    set.m_RoomID = 0;
    set.m_AssetNum = assetNumber;
    set.m_SerialNumber = serial;
    set.m_ParentItem = 0;
    set.m_Quantity = 1;
    set.Update();
    // After Update the new row is not the current one. Moving to it is what makes m_ID the ID the
    // database gave.
    set.SetBookmark(set.GetLastModifiedBookmark());
    const long id = set.m_ID;
    set.Close();
    return id;
}

void ItemEditorTest::ReloadPlaces() {
    ASSERT_TRUE(navigation.ReloadLocations()) << Messages();
    for (const auto& location : navigation.GetLocationMgr()->GetLocations())
        location->AddRoomsFromData(CTreeItemRef());
}

long ItemEditorTest::NextItemId() {
    // SQLite keeps the highest ID ever given in sqlite_sequence, so a deleted item's ID is not
    // used again. Before the first insert there is no row, and the answer is 0 + 1.
    return Scalar("SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'Assets'), 0)") + 1;
}

void ItemEditorTest::NameField(long captionId, const wxString& name) {
    // An UPDATE of a missing row would change nothing without an error, so the row is added first.
    if (Scalar(wxString::Format("SELECT COUNT(*) FROM FieldNames WHERE ID = %ld", captionId)) == 0)
        Run(wxString::Format("INSERT INTO FieldNames (ID, OriginalFieldName, FieldType) VALUES (%ld, 'x', 1)",
                             captionId));
    Run(wxString::Format("UPDATE FieldNames SET NewFieldName = '%s' WHERE ID = %ld", name, captionId));
    ASSERT_TRUE(app.LoadFieldCaptions());
}

CCoinFormSheet* ItemEditorTest::OpenNewSheet(const NewItemPresets& presets) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(itemeditor::OpenAddItemsSheet(program, nullptr, presets)) << Messages();
    Pump();
    return OpenSheet();
}

CCoinFormSheet* ItemEditorTest::OpenExistingSheet(long itemId) {
    EXPECT_TRUE(itemeditor::OpenItemProperties(program, itemId, 0, nullptr)) << Messages();
    Pump();
    return OpenSheet();
}

CCoinFormSheet* ItemEditorTest::OpenSheet() {
    // A sheet that was closed stays in this list until events have run, so those being deleted are
    // passed over.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<CCoinFormSheet*>(window); sheet && !sheet->IsBeingDeleted())
            return sheet;
    return nullptr;
}

} // namespace itemeditor_test
