#pragma once
// What the four check-out and check-in dialogs share: a list of the chosen items that the user
// fills by asset number (typed or scanned, read from a text file, handed to the constructor)
// and, in three of them, by moving rows from a list of candidates; a note; and on OK the asset
// numbers and IDs of the chosen items. Every row carries its own copy of the item's record,
// which the dialog frees when the row goes and at the end.
#include <vector>
#include <wx/arrstr.h>
#include <wx/dialog.h>

class CCollectApp;
class CItemLst;
class CItemsSet;
class wxButton;
class wxSizer;
class wxKeyEvent;
class wxTextCtrl;

class CItemGatheringDlg : public wxDialog {
public:
    // The control ids of the shared controls: the check-out dialogs use one set, the check-in
    // dialogs the other.
    struct ControlIds {
        int chosen, candidates, assetNumber, add, addSelected, remove, load, note;
    };
    static const ControlIds kCheckOutIds;
    static const ControlIds kCheckInIds;
    static constexpr int kListType = 8;

    ~CItemGatheringDlg() override;

    // Sets the dialog up the first time it is shown.
    int ShowModal() override;

    // ---- Results, after OK ----
    const wxArrayString& GetAssetNumbers() const { return m_AssetNumbers; }
    const std::vector<long>& GetAssetIDs() const { return m_AssetIDs; }
    const wxString& GetNote() const { return m_Note; }

    // ---- The controls, for the tests ----
    CItemLst* GetChosenList() const { return m_chosen; }
    CItemLst* GetCandidateList() const { return m_candidates; }
    wxTextCtrl* GetAssetNumberEdit() const { return m_assetNumberEdit; }
    wxTextCtrl* GetNoteEdit() const { return m_noteEdit; }
    wxButton* GetAddButton() const { return m_add; }
    wxButton* GetRemoveButton() const { return m_remove; }
    wxButton* GetAddSelectedButton() const { return m_addSelected; }
    wxButton* GetLoadButton() const { return m_load; }
    wxButton* GetOkButton() const;

    // Adds every item that carries the number to the chosen list, or selects the row listed
    // with it already (without regard to case). A number no item carries is told in a message
    // when asked for; an empty number adds nothing.
    void AddAssetByNumber(const wxString& number, bool showNotFound);
    // Reads a text file line by line and adds each line's number, without the message.
    bool LoadNumbersFromFile(const wxString& path);

protected:
    CItemGatheringDlg(CCollectApp& app, wxWindow* parent, const wxString& title, const ControlIds& ids,
                      bool resizable);

    // Makes the shared controls and lays the dialog out: `top` above the asset-number row,
    // `bottom` between the lists and the note; either may be null. No candidate list when its
    // label is empty.
    void CreateItemControls(const wxString& chosenLabel, const wxString& candidatesLabel, const wxString& cue,
                            wxSizer* top, wxSizer* bottom);
    // The set-up of the first show; the dialogs add their own steps around the shared ones.
    virtual void InitDialog() = 0;
    // Enables the buttons by the dialog's own rules.
    virtual void UpdateButtons() = 0;

    // The columns of list type 8 in the lists (chosen list first).
    void SetupListColumns();
    // Empties the candidate list and fills it with the items the WHERE text selects ("No Items
    // Found" when none does).
    void FillCandidateList(const wxString& where);
    // Selects and shows the row whose item has the number; false when none has.
    bool SelectListedAsset(const wxString& number);
    // The numbers handed to the constructor, each added with the not-found message.
    void AddPresetNumbers();
    // The results from the chosen list's rows (those with an asset number); the rows' item
    // copies are freed.
    void CollectResults();
    CItemsSet* ChosenItem(int row) const;
    // Add becomes the default button, so that Return adds the typed or scanned number.
    void MakeAddDefault();

    void OnAdd();
    void OnRemove();
    void OnAddSelected();
    void OnLoadFromFile();

    CCollectApp& m_app;
    wxString m_PresetNumber;
    wxArrayString m_PresetNumbers;
    wxArrayString m_AssetNumbers;
    std::vector<long> m_AssetIDs;
    wxString m_Note;

    CItemLst* m_chosen = nullptr;
    CItemLst* m_candidates = nullptr;
    wxTextCtrl* m_assetNumberEdit = nullptr;
    wxTextCtrl* m_noteEdit = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_addSelected = nullptr;
    wxButton* m_load = nullptr;

private:
    void InsertChosenRow(CItemsSet* item);
    void OnCharHook(wxKeyEvent& event);

    ControlIds m_ids;
    bool m_initialised = false;
};
