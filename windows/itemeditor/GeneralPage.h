#pragma once
// CCoin1Page: the General page of the item sheet. It shows the item's identity (description,
// barcode, asset and serial number), its place (a tree of the locations and rooms beside a
// location and a room combo box), quantity, vehicle and assignment, purchase data, maker, brand
// and model, value, condition, status and section. A new item takes the presets of the place it
// was requested from. The page writes the item (SaveItem, ItemSave.cpp) when the sheet's OK or
// Apply runs, after every other page stored its values; its two Check buttons look for other
// items with the same serial or asset number (DuplicateChecks.cpp).
#include "windows/itemeditor/PageCombos.h"
#include "platform/ui/wx/PropertySheet.h"

#include <map>
#include <memory>
#include <wx/arrstr.h>
#include <wx/string.h>

class CAutoCompleteCbo;
class CCoinFormSheet;
class CDateTimeCtrlEx;
class CItemsSet;
class CValixCurrencyEdit;
class wxComboBox;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;
namespace itemeditor {
struct ProductLookupFields;
}

class CCoin1Page : public CPropertyPage {
public:
    enum ControlId : int {
        IDC_DESCRIPTION = 1037,
        IDC_BARCODE = 1128,
        IDC_LOOKUP = 1762,
        IDC_ASSET_NUMBER = 1378,
        IDC_CHECK_ASSET = 1764,
        IDC_CATEGORY = 1124,
        IDC_SERIAL = 1041,
        IDC_CHECK_SERIAL = 1763,
        IDC_PLACE_GROUP = 1587,
        IDC_PLACE_TREE = 1134,
        IDC_LOCATION_LABEL = 1593,
        IDC_LOCATION = 1122,
        IDC_ROOM_LABEL = 1594,
        IDC_ROOM = 1255,
        IDC_QUANTITY_LABEL = 1708,
        IDC_QUANTITY = 1108,
        IDC_QUANTITY_SPIN = 1710,
        IDC_VEHICLE = 1346,
        IDC_BENEFICIARY = 1671,
        IDC_OTHER = 1673,
        IDC_CUSTOMER_MARK = 1684, // hidden: the item is assigned to a customer
        IDC_ASSIGNED_TO = 1347,
        IDC_INVOICE = 1254,
        IDC_DATE_BOUGHT = 1009,
        IDC_DEALER = 1109,
        IDC_SUBTOTAL = 1036,
        IDC_TAX1_LABEL = 1439,
        IDC_TAX1 = 1038,
        IDC_TAX2_LABEL = 1440,
        IDC_TAX2 = 1039,
        IDC_TOTAL_COST = 1035,
        IDC_MANUFACTURER_LABEL = 1604,
        IDC_MANUFACTURER = 1163,
        IDC_BRAND_LABEL = 1709,
        IDC_BRAND = 1262,
        IDC_MODEL = 1249,
        IDC_VALUE = 1044,
        IDC_REPLACEMENT_COST = 1263,
        IDC_CONDITION_LABEL = 1707,
        IDC_CONDITION = 1032,
        IDC_STATUS_LABEL = 1605,
        IDC_STATUS = 1164,
        IDC_SECTION_LABEL = 1595,
        IDC_SECTION = 1162,
    };
    static constexpr unsigned int IDS_NO_VEHICLE = 985; // "*** NO VEHICLE ***"

    explicit CCoin1Page(CCoinFormSheet& sheet);
    ~CCoin1Page() override;

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    // Shows a status set elsewhere on the sheet (a notebook entry's check-in or check-out).
    void ShowStatus(const wxString& status);
    void OnOK() override;
    bool OnApply() override;
    void OnCancel() override;

    // OK (and for a new item Apply) enabled while description, model or brand holds text.
    void UpdateOkButton();
    // After Apply: the fields that belong to one item only are emptied, the rest stays for the
    // next one.
    void ResetForNextItem();
    // Writes the item (ItemSave.cpp); prepareNext starts the next new row afterwards. False when
    // nothing or not everything was written (the error has been shown).
    bool SaveItem(bool prepareNext);

    // The Check buttons (DuplicateChecks.cpp).
    void CheckSerialNumber();
    void CheckAssetNumber();

    // The product lookup of the barcode (ProductLookup.cpp): the Lookup button and Enter in the
    // barcode field. The reply fills the page and the item being edited; nothing is saved.
    void LookupProduct();
    // The Lookup button is enabled while the barcode field holds text.
    void OnBarcodeChanged();

    // ---- Handlers the controls' events reach (public so that tests drive them) ----
    void OnCategoryChanged();
    void OnLocationChanged();
    void OnPlaceSelected();
    void RecalculateTotalCost();
    void OnQuantityStep(bool up);
    void OnBeneficiaryClicked();
    void OnOtherClicked();
    void OnIdentifierChanged(int editId);
    // The tree's item of a location (roomId 0) or room; selecting it sets the combo boxes.
    bool SelectPlace(long locationId, long roomId);
    wxTreeCtrl* GetPlaceTree() const { return m_placeTree; }

private:
    void FillCombos();
    // The long value lists go into their combo boxes when first needed (and before a save).
    void FillDeferredList(int id);
    // The list not yet in its combo box, or null.
    const wxArrayString* DeferredList(int id) const {
        const auto it = m_deferredLists.find(id);
        return it == m_deferredLists.end() ? nullptr : it->second;
    }
    void FillPlaceTree();
    void LoadExistingSelections(CItemsSet& item);
    void ApplyNewItemPresets(CItemsSet& item);
    void ApplyCaptions();
    void HideCompanyControls();
    void ExchangeValues(CDataExchange* pDX, CItemsSet& item);
    void ApplyProductFields(const itemeditor::ProductLookupFields& fields);
    // The page after a reply that is no product document: fields cleared, barcode marked.
    void ResetAfterNotFound();
    wxString Text(int id) const;

    CCoinFormSheet& m_sheet;
    wxTreeCtrl* m_placeTree = nullptr;
    CDateTimeCtrlEx* m_dateBought = nullptr;
    CPageCombos m_combos;
    std::map<int, const wxArrayString*> m_deferredLists;
};
