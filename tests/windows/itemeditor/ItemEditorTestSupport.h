#pragma once
// What the item editor's GUI tests share: a data file opened by the program's application
// object with its document and location manager, the clicks and typing a user does on the item
// sheet, and the rows read back with SQLite itself.
#include "document/doc/CollectDoc.h"
#include "windows/itemeditor/ItemSheet.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandlerClicks.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace itemeditor_test {

using testing_support::Press;
using testing_support::Pump;
// Types into the edit or combo box of that id, as the user's typing does.
void Type(wxWindow& window, int id, const wxString& text);
// Chooses the entry of a combo box with that text, as the user's click does.
void Choose(wxWindow& window, int id, const wxString& text);
wxString ControlText(wxWindow& window, int id);
bool IsEnabled(wxWindow& window, int id);
using testing_support::SaveScreenshot;
// Answers the next modal dialog once it runs; its title and message go to `seen`.
void AnswerNextDialog(int buttonId, std::vector<wxString>* seen = nullptr);

class ItemEditorTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The item editor with its pages in the table of record kinds, as the program installs it;
    // `mainWindowWaits` hears true while the sheet the main window waits for is open, false after.
    static void InstallItemEditor(std::function<void(bool)> mainWindowWaits);

    // A text of the first row of a query; "<null>" for Null, "<none>" without a row.
    std::string Text(const std::string& sql);
    // Adds an item in that location; answers its ID.
    long AddItem(const wxString& description, long locationId, const wxString& assetNumber = wxString(),
                 const wxString& serial = wxString());
    // The location manager's locations and their rooms read again, as the main window's tree
    // has them.
    void ReloadPlaces();
    // The ID the next item will get.
    long NextItemId();
    // Names a field in the field names (its caption id) and reloads the captions.
    void NameField(long captionId, const wxString& name);
    // A sheet for a new item or a stored one, made as the main window makes it and shown.
    CCoinFormSheet* OpenNewSheet(const NewItemPresets& presets = {});
    CCoinFormSheet* OpenExistingSheet(long itemId);
    // The sheet still open, or null when it closed (it is gone after the next pump).
    CCoinFormSheet* OpenSheet();

    std::unique_ptr<CCollectDoc> document;
    // Money and dates as a user in the United States writes them.
    std::unique_ptr<testing_support::LocaleScope> locale;
};

} // namespace itemeditor_test
