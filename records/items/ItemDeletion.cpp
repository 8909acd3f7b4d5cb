// Emptying the deleted-items location: the rows of the items in it go together with their
// notebook entries, attachments and depreciation rows in one transaction, then their picture
// and thumbnail files. Also the delete confirmation and the report of a failed file operation.
#include "app/CollectApp.h"
#include "app/Paths.h"
#include "db/DataFileErrors.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemOperationServices.h"
#include "records/items/ItemPictureFiles.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsDaoErrors.h"
#include "records/items/ItemsSet.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <unistd.h>
#include <wx/filefn.h>

namespace {

constexpr unsigned int kConfirmDeleteId = 136;
constexpr unsigned int kRecordOfId = 791;
constexpr unsigned int kDeletingImagesId = 792;
constexpr size_t kProgressThreshold = 40;
constexpr size_t kErrorTextLimit = 255;

// Runs one statement of the cascade over the listed items; false for an empty list or after a
// reported failure.
bool RunCascadeStep(CCollectApp& app, const ItemIdList& ids, const wxString& sql) {
    if (ids.empty())
        return false;
    try {
        items::RunTemporaryStatement(app.GetDatabase(), sql, dbSeeChanges);
        return true;
    } catch (const CDaoException& e) {
        app.ReportDaoError(&e);
    } catch (const std::bad_alloc&) {
        ReportItemsOutOfMemory();
    }
    return false;
}

// Clears a flag when the scope ends, however it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

bool CCollectApp::DeleteItemNotebookEntries(const ItemIdList& ids) {
    return RunCascadeStep(
        *this, ids,
        wxString("DELETE * FROM [NotebookItems]") + " WHERE [NotebookItems].[ParentItemID] In (" +
            items::JoinIdList(ids) + ")" +
            " AND ([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL)" + ";");
}

bool CCollectApp::DeleteItemAttachments(const ItemIdList& ids) {
    return RunCascadeStep(*this, ids,
                          wxString("DELETE * FROM [Attachments]") +
                              " WHERE [Attachments].[ParentItemID] In (" + items::JoinIdList(ids) +
                              ") AND ([AttachmentType] = " + "0" + " " + "OR [AttachmentType] = " + "22" +
                              ");");
}

bool CCollectApp::DeleteItemDepreciationRows(const ItemIdList& ids) {
    return RunCascadeStep(*this, ids,
                          wxString("DELETE * FROM [DepreciationInfo]") +
                              " WHERE [DepreciationInfo].[AssetID] In (" + items::JoinIdList(ids) + ");");
}

wxString CCollectApp::GetImagesFolder() {
    if (m_ImagesDirectory.empty())
        m_ImagesDirectory = MakeProductFolder("AssetImages");
    return paths::WithTrailingSeparator(m_ImagesDirectory);
}

bool CCollectApp::DeleteItemPictureFiles(const ItemIdList& ids) {
    db::WaitCursor wait(GetShell());
    std::unique_ptr<IItemProgress> progress;
    if (ids.size() > kProgressThreshold)
        progress = GetItemOperationServices().CreateProgress(LoadStringResource(kDeletingImagesId),
                                                             static_cast<int>(ids.size()));
    const wxString folder = GetImagesFolder();
    for (size_t index = 0; index < ids.size(); ++index) {
        if (progress && !progress->IsWindowAlive())
            break;
        const long id = static_cast<long>(ids[index]);
        for (int n = 1; n <= items::kItemPictureSlots; ++n) {
            for (const wxString& path :
                 {items::ItemPicturePath(folder, id, n), items::ItemThumbnailPath(folder, id, n)}) {
                if (!wxFileExists(path))
                    continue;
                if (::unlink(path.fn_str()) != 0) {
                    ShowLastError(errno, path);
                    return false;
                }
            }
        }
        if (progress) {
            progress->SetStatus(FormatStringResource(kRecordOfId, wxString::Format("%zu", index + 1),
                                                     wxString::Format("%zu", ids.size())));
            progress->StepIt();
        }
    }
    return true;
}

void CCollectApp::EmptyDeletedItemsLocation() {
    db::WaitCursor wait(GetShell());
    FlagScope emptying(m_bEmptyingDeletedItems);
    const long deletedLocation = GetDeletedItemsLocationID();
    ItemIdList ids;
    bool rowsDeleted = false;
    // Until the deleted-items location is known its ID reads 0, which would name the items that
    // have no location: nothing is deleted then.
    if (deletedLocation != 0) {
        try {
            CDaoRecordset rs(GetDatabase());
            rs.Open(dbOpenSnapshot,
                    wxString::Format("SELECT * FROM [Assets] WHERE [LocationID] = %ld", deletedLocation),
                    dbForwardOnly);
            for (; !rs.IsEOF(); rs.MoveNext())
                ids.push_back(static_cast<std::uint32_t>(rs.GetFieldValue("[ID]").AsLong()));
            rs.Close();

            CDaoTransaction transaction(GetDatabase());
            items::RunTemporaryStatement(
                GetDatabase(),
                wxString::Format("DELETE * FROM [Assets] WHERE [LocationID] = %ld", deletedLocation),
                dbSeeChanges);
            // The dependent rows go with the items or not at all.
            const bool cascaded =
                ids.empty() || (DeleteItemNotebookEntries(ids) && DeleteItemAttachments(ids) &&
                                DeleteItemDepreciationRows(ids));
            if (cascaded) {
                transaction.Commit();
                rowsDeleted = true;
            }
        } catch (const CDaoException& e) {
            ReportDaoError(&e);
        } catch (const std::bad_alloc&) {
            ReportItemsOutOfMemory();
        }
    }
    if (rowsDeleted && !ids.empty())
        DeleteItemPictureFiles(ids);
    GetItemOperationServices().UpdateAllViews(kViewHintDeletedItemsEmptied);
}

bool CCollectApp::ConfirmDelete(const wxString& name) {
    return AfxMessageBox(FormatStringResource(kConfirmDeleteId, name), MB_YESNO) != IDNO;
}

void CCollectApp::ShowLastError(int errorCode, const wxString& caption) {
    wxString text = wxString::FromUTF8(std::strerror(errorCode));
    if (text.length() > kErrorTextLimit)
        text.Truncate(kErrorTextLimit);
    ui::Prompts().MessageBox(text, caption.empty() ? wxString("ERROR") : caption, MB_OK);
}
