#pragma once
// CPropertiesDlg, "Properties" of several items: the user fills only the fields to change and
// every selected item gets those values; a field left empty, unticked or without a date keeps
// each item's own. OK turns the typed lookup names into IDs (adding rows for new names) and
// builds the SET part of one statement on [Assets] (windows/itemeditor/model/MultiEditStatement.h),
// which the item list completes with the selected IDs and runs.
#include "windows/itemeditor/PageCombos.h"
#include "windows/itemeditor/model/MultiEditStatement.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <vector>
#include <wx/dialog.h>

class wxScrolledWindow;

class CCollectApp;
class CDataExchange;
class CDateTimeCtrlEx;

class CPropertiesDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_NOTE = 1266,
        IDC_DESCRIPTION = 1585,
        IDC_CATEGORY = 1162,
        IDC_DATE_BOUGHT = 1009,
        IDC_BOUGHT_FROM = 1253,
        IDC_DATE_SOLD = 1017,
        IDC_SOLD_TO = 1254,
        IDC_STATUS = 1379,
        IDC_SECTION = 1385,
        IDC_BRAND = 1724,
        IDC_CONDITION = 1163,
        IDC_MANUFACTURER = 1384,
        IDC_INSURED_BY = 1382,
        IDC_POLICY = 1383,
        IDC_GROUP1 = 1263,
        IDC_GROUP2 = 1264,
        IDC_GROUP3 = 1265,
        IDC_LEASE_BEGIN = 1725,
        IDC_LEASE_END = 1363,
        IDC_LEASE_DESC = 1726,
        IDC_WARRANTY_EXPIRE = 1257,
        IDC_WARRANTY_TYPE = 1727,
        IDC_TRACK_LOCATION = 1386,
        IDC_TRACK_STATUS = 1352,
        IDC_TAXABLE = 1380,
        IDC_INSURED = 1381,
        IDC_COMMENTS = 1262,
        IDC_ASSIGN_BENEFICIARY = 1674,
        IDC_ASSIGN_CUSTOMER = 1675,
        IDC_ASSIGN_OTHER = 1676,
        IDC_ASSIGNED_TO = 1122,
        IDC_UD_DATE1 = 1515,
        IDC_UD_DATE2 = 1361,
        IDC_UD_CURRENCY1 = 1516,
        IDC_UD_CURRENCY2 = 1049,
        IDC_UD_BOOL1 = 1557,
        IDC_UD_BOOL2 = 1387,
        IDC_UD_BOOL3 = 1388,
        IDC_BASE_COST = 1037,
    };
    // The edits of Custom 1 to Custom 10 and their labels.
    static constexpr int kUserTextIds[10] = {1260, 1261, 1267, 1268, 1269, 1270, 1271, 1272, 1273, 1274};
    static constexpr int kUserTextLabelIds[10] = {1541, 1542, 1543, 1544, 1545, 1546, 1547, 1548, 1549, 1550};
    static constexpr unsigned int IDS_NOTE = 790;
    // The most the dialog is tall at its start: the height a 1280 by 800 screen leaves below its
    // window title; the fields scroll in that.
    static constexpr int kTallestDefaultHeight = 740;

    // The lookups and captions are those of the application given.
    CPropertiesDlg(CCollectApp& app, long selectedCount, wxWindow* parent);
    ~CPropertiesDlg() override;

    int DoModal();

    // ---- What a click reaches ----
    void OnInitDialog();
    void OnFieldChanged();
    void OnAssignBeneficiary();
    void OnAssignCustomer();
    void OnAssignOther();
    // Reads the fields (an amount that is none keeps the dialog open), resolves the names and
    // builds the statement; closes with OK.
    void OnOK();
    void DoDataExchange(CDataExchange* pDX);

    // ---- What OK leaves for the caller ----
    wxString m_strUpdateSQL;
    std::vector<wxString> m_columnNames;
    std::vector<wxString> m_columnValues;
    long m_nEmployeeID = 0;
    long m_nCustomerID = 0;
    wxString m_strAssignedTo;

private:
    void CreateControls();
    void RelabelUserFields();
    void RefillAssignedTo(int radioId);
    itemeditor::MultiEditValues ReadValues();

    CCollectApp& m_app;
    long m_nSelected;
    CPageCombos m_combos;
    // The scrolled page that holds every field (the buttons are below it).
    wxScrolledWindow* m_page = nullptr;
    bool m_bFilling = false;
    // What the exchange read.
    int m_bTaxable = 0, m_bInsured = 0, m_bTrackLocation = 0, m_bTrackStatus = 0;
    int m_bBoolean1 = 0, m_bBoolean2 = 0, m_bBoolean3 = 0;
    COleCurrency m_currency1, m_currency2, m_baseCost;
    COleDateTime m_dateBought, m_dateSold, m_warrantyExpire, m_date1, m_date2, m_leaseBegin, m_leaseEnd;
};
