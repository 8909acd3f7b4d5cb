#pragma once
// The common shape of the entity sheets (location, category, room): a sheet over one record set
// that is either the sheet's own, opened on the key of a navigation node or put in add mode for
// a new record, or the record set of a list, standing on the row to edit. An existing row is
// in edit mode from construction to OK; a row that cannot be opened or edited (deleted
// elsewhere) leaves the sheet marked as missing its record, so that it does not open.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/ChangedElsewhere.h"
#include "windows/editors/OrvanePropertySheet.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/LookupApp.h"

#include <memory>

template <class Set> class CEntitySheet : public COrvanePropertySheet {
public:
    Set* GetRecordSet() const { return m_pSet; }
    CDisplayRecord* GetEditedRecord() override { return m_pSet; }

    // The first page's save of an existing row: the row is stored and made current again. After
    // a reported failure the sheet stays open on `page` and false is answered.
    // A row that another program (or window) changed or deleted since the sheet read it is not
    // written: the user is told so and may reload it (ReloadEditedRow).
    bool StoreEditedRow(CPropertyPage* page) {
        bool changedElsewhere = false;
        if (editors::WriteUnlessChangedElsewhere(changedElsewhere, [&] {
                m_pSet->Update();
                m_pSet->SetBookmark(m_pSet->GetLastModifiedBookmark());
            }))
            return true;
        RecordNotWritten(page);
        if (changedElsewhere && editors::OfferReload())
            ReloadEditedRow();
        return false;
    }

    // The row again as the file holds it, in a new change, shown on every page; a row that was
    // deleted closes the sheet after telling the user.
    void ReloadEditedRow() {
        bool gone = false;
        const bool again = editors::WriteUnlessChangedElsewhere(gone, [&] {
            m_pSet->Move(0);
            m_pSet->Edit();
        });
        if (!again) {
            if (gone)
                AfxMessageBox(IDS_RECORD_GONE, MB_OK | MB_ICONWARNING);
            CallAfter([this] { OnSheetCancel(); });
            return;
        }
        for (int index = 0; index < GetPageCount(); ++index)
            if (CPropertyPage* shown = GetPage(index); shown && shown->IsCreated())
                shown->UpdateData(false);
    }

    // Cancel leaves the row unwritten, and a list's record set no longer in an edit; what the
    // pages made for a new record goes too.
    void OnSheetCancel() override {
        if (m_pSet && m_pSet->IsOpen() && m_pSet->GetEditMode() != dbEditNone)
            db::RunReported([&] { m_pSet->CancelUpdate(); });
        DiscardNewRows();
        COrvanePropertySheet::OnSheetCancel();
    }

protected:
    CEntitySheet(const wxString& caption, wxWindow* parent, int startPage)
        : COrvanePropertySheet(caption, parent, startPage, false) {}
    ~CEntitySheet() override {
        if (m_ownSet && m_ownSet->IsOpen())
            db::CloseQuietly(*m_ownSet);
    }

    // The sheet's own set on the row of that key (openByKey answers whether the row exists);
    // the caption becomes the string `captionId` with the record's display title for %1 when
    // that id is not 0.
    template <class OpenByKey> void OpenOwnRecord(long id, OpenByKey&& openByKey, unsigned int captionId) {
        MakeOwnSet();
        m_bExistingRecord = true;
        if (!openByKey(*m_pSet, id)) {
            MarkRecordMissing();
            return;
        }
        if (captionId != 0)
            SetTitle(FormatStringResource(captionId, m_pSet->GetDisplayTitle()));
        m_pSet->FreeImageBitmaps();
        BeginChange(true);
    }
    // The list's set on its current row, or (null) a new record in a set of the sheet's own.
    void AttachRecord(Set* set) {
        if (set)
            m_pSet = set;
        else
            MakeOwnSet();
        m_bExistingRecord = set != nullptr;
        BeginChange(m_bExistingRecord);
    }

    std::unique_ptr<Set> m_ownSet;
    Set* m_pSet = nullptr;

private:
    void MakeOwnSet() {
        CLookupApp* app = AfxGetLookupApp();
        m_ownSet = std::make_unique<Set>(app ? app->DataFile().GetDatabase() : nullptr);
        m_pSet = m_ownSet.get();
    }
    void BeginChange(bool existing) {
        const bool started = db::RunReported([&] {
            if (!m_pSet->IsOpen())
                m_pSet->Open(dbOpenDynaset, m_pSet->GetSelectSQL(false), dbSeeChanges);
            if (existing)
                m_pSet->Edit();
            else
                m_pSet->AddNew();
        });
        if (!started)
            MarkRecordMissing();
    }
};
