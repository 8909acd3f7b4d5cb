#pragma once
// CCoin2Page: the Additional page of the item sheet: sale (date sold, buyer, selling and asking
// price, profit), the taxable and insured flags, service agreement or warranty, three groups,
// comments, the physical description, the two tracking switches, insurance, lease, ASIN and
// author. Its combo boxes' names become lookup keys when the page is left.
#include "windows/itemeditor/PageCombos.h"
#include "platform/ui/wx/PropertySheet.h"

#include <map>
#include <memory>

class CCoinFormSheet;
class CDateTimeCtrlEx;
class CItemsSet;
class wxComboBox;

class CCoin2Page : public CPropertyPage {
public:
    enum ControlId : int {
        IDC_DATE_SOLD = 1017,
        IDC_SOLD_TO = 1122,
        IDC_SELLING_PRICE = 1048,
        IDC_PROFIT = 1037,
        IDC_PROFIT_PERCENT = 1044,
        IDC_TAXABLE = 1015,
        IDC_INSURED = 1016,
        IDC_WARRANTY_LABEL = 1603,
        IDC_WARRANTY_EXPIRE = 1027,
        IDC_WARRANTY_TYPE = 1123,
        IDC_GROUP1 = 1162,
        IDC_GROUP2 = 1163,
        IDC_GROUP3 = 1164,
        IDC_COMMENTS = 1010,
        IDC_NUMBER_MADE = 1124,
        IDC_COLOR = 1127,
        IDC_MADE_OF = 1251,
        IDC_SIZE = 1125,
        IDC_SHAPE = 1126,
        IDC_YEAR_MADE = 1250,
        IDC_NUMBER_MADE_LABEL = 1403,
        IDC_COLOR_LABEL = 1404,
        IDC_YEAR_MADE_LABEL = 1405,
        IDC_SHAPE_LABEL = 1406,
        IDC_MADE_OF_LABEL = 1407,
        IDC_SIZE_LABEL = 1408,
        IDC_TRACK_LOCATION = 1385,
        IDC_TRACK_STATUS = 1352,
        IDC_LAST_AUDITED = 1362,
        IDC_LAST_AUDITED_BY = 1701,
        IDC_INSURER = 1159,
        IDC_POLICY = 1312,
        IDC_INSURANCE_EXPIRE = 1365,
        IDC_LEASE_BEGIN = 1360,
        IDC_LEASE_END = 1361,
        IDC_LEASE_DESC = 1468,
        IDC_ASKING_PRICE = 1049,
        IDC_ASIN = 1128,
        IDC_AUTHOR = 1129,
    };
    // DisposalMethod of an item that was sold.
    static constexpr long kSoldDisposalMethod = 5;

    explicit CCoin2Page(CCoinFormSheet& sheet);
    ~CCoin2Page() override;

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    void OnOK() override;
    bool OnApply() override;

    // The navigation node's values (customer, group, insurer, colour, year, material).
    void ApplyNodePresets();
    // The buyer, group and insurer texts into their keys; new names become rows.
    void StoreLookupSelections();
    // The profit statics from the selling price and the item's total cost.
    void OnSellingPriceKillFocus();

private:
    CCoinFormSheet& m_sheet;
    wxString m_strProfitPercent;
    CPageCombos m_combos;
};
