#pragma once
// The check-in dialog: the items to check in (by asset number, from a text file, from the list
// of checked-out items or handed over by the item list) and a note. OK hands back the chosen
// items; the caller checks them in (tracking::CheckInItems). The dialog keeps its placement.
#include "windows/tracking/ItemGatheringDlg.h"

class CCheckInDlg : public CItemGatheringDlg {
public:
    CCheckInDlg(CCollectApp& app, wxWindow* parent);
    CCheckInDlg(CCollectApp& app, const wxArrayString& assetNumbers, wxWindow* parent);
    CCheckInDlg(CCollectApp& app, const wxString& assetNumber, wxWindow* parent);

private:
    void InitDialog() override;
    void UpdateButtons() override;
    void OnOK();
};
