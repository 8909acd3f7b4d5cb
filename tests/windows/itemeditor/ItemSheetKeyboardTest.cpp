// The item sheet and the selected items' dialogs for a keyboard and a screen reader, by real
// keys: on every page no two entries in sight share a mnemonic (the sheet's OK and Cancel among
// them, with the data file's own captions on the labels), Alt and each label's letter puts the
// focus into that label's own field, and each field's accessible name (what a screen reader
// announces, read through the toolkit's accessibility interface) is its own label.
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/Mnemonics.h"
#include "tests/support/gui/UiInput.h"
#include "windows/itemeditor/AdditionalPage.h"
#include "windows/itemeditor/EditSeveralItemsDlg.h"
#include "windows/itemeditor/GeneralPage.h"
#include "windows/itemeditor/MoveItemsDlg.h"

#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

using namespace itemeditor_test;
using namespace testing_support;

namespace {

// A label of the window, by its text as shown (without the mnemonic's mark and the padding).
wxStaticText* LabelShowing(wxWindow& window, const wxString& text) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            if (wxString(label->GetLabelText()).Trim(true).Trim(false) == text)
                return label;
        if (wxStaticText* found = LabelShowing(*child, text))
            return found;
    }
    return nullptr;
}

wxString AccessibleName(GtkWidget* widget) {
    const char* name = widget ? atk_object_get_name(gtk_widget_get_accessible(widget)) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}

// A label and the field it stands beside.
struct LabelledField {
    const char* label;
    int field;
};

// For each label of the table in `window`: its field is named by it for a screen reader (the
// outer widget and the one that takes the focus), and Alt and its underlined letter, if it has
// one, puts the focus into that field and no other. `away` is a field the focus starts from.
void CheckLabels(wxTopLevelWindow& top, wxWindow& window, const std::vector<LabelledField>& table, int away) {
    int pressed = 0;
    for (const LabelledField& row : table) {
        wxStaticText* label = LabelShowing(window, row.label);
        wxWindow* field = window.FindWindow(row.field);
        ASSERT_NE(label, nullptr) << row.label;
        ASSERT_NE(field, nullptr) << row.label;
        EXPECT_EQ(AccessibleName(field->GetHandle()), row.label);
        EXPECT_EQ(AccessibleName(field->GetConnectWidget()), row.label);
        wxString text;
        const int at = wxControl::FindAccelIndex(label->GetLabel(), &text);
        if (at < 0)
            continue;
        window.FindWindow(row.field == away ? table.front().field : away)->SetFocus();
        WaitForIdle();
        PressMnemonic(wxUniChar(wxTolower(text[at])));
        ++pressed;
        EXPECT_TRUE(WaitUntil([&] { return HasFocusWithin(*field); }))
            << row.label << " (Alt+" << wxString(text[at]) << ") went to "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : -1) << ", not " << row.field;
        ASSERT_TRUE(top.IsShown()) << row.label << ": the key closed the window";
    }
    EXPECT_GT(pressed, 0);
}

using General = CCoin1Page;
using Additional = CCoin2Page;

const std::vector<LabelledField> kGeneralFields = {
    {"Description:", General::IDC_DESCRIPTION}, {"Barcode:", General::IDC_BARCODE},
    {"Asset #:", General::IDC_ASSET_NUMBER},     {"Category:", General::IDC_CATEGORY},
    {"Serial Number:", General::IDC_SERIAL},     {"Location", General::IDC_LOCATION},
    {"Room", General::IDC_ROOM},                 {"Quantity:", General::IDC_QUANTITY},
    {"In Vehicle:", General::IDC_VEHICLE},       {"Invoice/PO #:", General::IDC_INVOICE},
    {"Date Bought:", General::IDC_DATE_BOUGHT},  {"Dealer:", General::IDC_DEALER},
    {"Subtotal:", General::IDC_SUBTOTAL},        {"Tax 1:", General::IDC_TAX1},
    {"Tax 2:", General::IDC_TAX2},               {"Total Cost:", General::IDC_TOTAL_COST},
    {"Manufacturer:", General::IDC_MANUFACTURER}, {"Brand Name:", General::IDC_BRAND},
    {"Model Number:", General::IDC_MODEL},       {"Estimated Value", General::IDC_VALUE},
    {"Repl. Cost:", General::IDC_REPLACEMENT_COST}, {"Condition:", General::IDC_CONDITION},
    {"Status:", General::IDC_STATUS},            {"Section:", General::IDC_SECTION},
};

const std::vector<LabelledField> kAdditionalFields = {
    {"Date Sold:", Additional::IDC_DATE_SOLD},         {"Sold To:", Additional::IDC_SOLD_TO},
    {"Selling Price:", Additional::IDC_SELLING_PRICE}, {"Asking Price:", Additional::IDC_ASKING_PRICE},
    {"SA/Warr. Type:", Additional::IDC_WARRANTY_TYPE}, {"1:", Additional::IDC_GROUP1},
    {"2:", Additional::IDC_GROUP2},                    {"3:", Additional::IDC_GROUP3},
    {"Comments:", Additional::IDC_COMMENTS},           {"Insurer:", Additional::IDC_INSURER},
    {"Policy:", Additional::IDC_POLICY},               {"Expires:", Additional::IDC_INSURANCE_EXPIRE},
    {"Begin:", Additional::IDC_LEASE_BEGIN},           {"End:", Additional::IDC_LEASE_END},
    {"Desc:", Additional::IDC_LEASE_DESC},
};

class ItemSheetKeyboardTest : public ItemEditorTest {};

TEST_F(ItemSheetKeyboardTest, EveryPageHasLettersOfItsOwnAndEachLabelLeadsToItsField) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    ASSERT_TRUE(ShowAndActivate(*sheet));
    auto* book = dynamic_cast<wxNotebook*>(sheet->GetBookCtrl());
    ASSERT_NE(book, nullptr);
    for (int index = 0; index < sheet->GetPageCount(); ++index) {
        // The user goes to the page by its tab.
        const wxRect tab = ScreenRectOfTab(*book, index);
        ASSERT_FALSE(tab.IsEmpty()) << index;
        ClickAt(*sheet, sheet->ScreenToClient(tab.GetPosition() + tab.GetSize() / 2));
        ASSERT_EQ(sheet->GetActiveIndex(), index);
        WaitForIdle();
        EXPECT_EQ(SharedMnemonics(*sheet), wxString()) << "page " << index << " " << book->GetPageText(index);
    }
    sheet->SetActivePage(0);
    WaitForIdle();
    CheckLabels(*sheet, sheet->GetGeneralPage(), kGeneralFields, General::IDC_INVOICE);
    SaveScreenshot(*sheet, "item-sheet-general-keyboard.png");
    sheet->SetActivePage(1);
    WaitForIdle();
    CheckLabels(*sheet, *sheet->GetPage(1), kAdditionalFields, Additional::IDC_POLICY);
    Press(*sheet, wxID_CANCEL);
    Pump();
}

TEST_F(ItemSheetKeyboardTest, AFieldRenamedByTheUserIsNamedAndReachedByItsNewCaption) {
    NameField(30, "Shelf");   // Section
    NameField(723, "Maker");  // Manufacturer
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    ASSERT_TRUE(ShowAndActivate(*sheet));
    EXPECT_EQ(SharedMnemonics(*sheet), wxString());
    CheckLabels(*sheet, sheet->GetGeneralPage(),
                {{"Shelf:", General::IDC_SECTION}, {"Maker:", General::IDC_MANUFACTURER}},
                General::IDC_DESCRIPTION);
    Press(*sheet, wxID_CANCEL);
    Pump();
}

TEST_F(ItemSheetKeyboardTest, SelectedItemsDialogsLeadEachLabelToItsField) {
    {
        CPropertiesDlg dialog(program, 2, nullptr);
        ASSERT_TRUE(ShowAndActivate(dialog));
        EXPECT_TRUE(WaitUntil([&] { return SharedMnemonics(dialog).empty(); })) << SharedMnemonics(dialog);
        CheckLabels(dialog, dialog,
                    {{"Description:", CPropertiesDlg::IDC_DESCRIPTION},
                     {"Category:", CPropertiesDlg::IDC_CATEGORY},
                     {"Date Bought:", CPropertiesDlg::IDC_DATE_BOUGHT},
                     {"Bought From:", CPropertiesDlg::IDC_BOUGHT_FROM},
                     {"Date Sold:", CPropertiesDlg::IDC_DATE_SOLD},
                     {"Sold To:", CPropertiesDlg::IDC_SOLD_TO},
                     {"Status:", CPropertiesDlg::IDC_STATUS},
                     {"Section:", CPropertiesDlg::IDC_SECTION},
                     {"Condition:", CPropertiesDlg::IDC_CONDITION},
                     {"Manufacturer:", CPropertiesDlg::IDC_MANUFACTURER},
                     {"Insured By:", CPropertiesDlg::IDC_INSURED_BY},
                     {"Policy:", CPropertiesDlg::IDC_POLICY},
                     {"Comments:", CPropertiesDlg::IDC_COMMENTS}},
                    CPropertiesDlg::IDC_BASE_COST);
        SaveScreenshot(dialog, "properties-keyboard.png");
        dialog.Hide();
    }
    {
        CMoveCoinsDlg dialog(program, nullptr);
        ASSERT_TRUE(ShowAndActivate(dialog));
        EXPECT_TRUE(WaitUntil([&] { return SharedMnemonics(dialog).empty(); })) << SharedMnemonics(dialog);
        CheckLabels(dialog, dialog,
                    {{"Move Selected Items To:", CMoveCoinsDlg::IDC_TARGET_TREE},
                     {"Quantity to Move:", CMoveCoinsDlg::IDC_QUANTITY}},
                    CMoveCoinsDlg::IDC_COPY);
        dialog.Hide();
    }
}

} // namespace
