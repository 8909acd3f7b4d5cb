#pragma once
// CCompanyInfoPage: the "Company" tab of the Preferences sheet, the editor of the company row
// (the first row of CompanyInfo): name, address, phone, fax, e-mail and the path of a logo
// picture. The page works on a record set of its own, opened and put in edit mode when the tab
// is first shown, stored at the sheet's OK (the in-memory company record then takes the stored
// values) and cancelled at Cancel. A data file without a company row gets one at OK.
#include "platform/ui/wx/PropertySheet.h"

#include <memory>

class CCompanySet;

class CCompanyInfoPage : public CPropertyPage {
public:
    static constexpr int IDC_LOGO_PICTURE = 5001;
    static constexpr int IDC_LOGO_PATH = 1506;
    static constexpr int IDC_CHOOSE_LOGO = 1507;
    static constexpr int IDC_CLEAR_LOGO = 1524;

    CCompanyInfoPage();
    ~CCompanyInfoPage() override;

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool OnApply() override;
    void OnCancel() override;

    // The "..." and "C&lear" buttons.
    void OnChooseLogo();
    void OnClearLogo();

    CCompanySet* GetCompanySet() const { return m_pCompanySet.get(); }

    // A GIF logo is kept as a JPEG beside it (the reports take JPEG): the JPEG's path, which
    // never names an existing file, so that no file of the user's is overwritten.
    static wxString ConvertedLogoPath(const wxString& gifPath);

private:
    void ShowLogo(const wxString& path);
    // Writes the edited row; false after a reported failure.
    bool StoreRow();

    std::unique_ptr<CCompanySet> m_pCompanySet;
    bool m_editing = false;
};
