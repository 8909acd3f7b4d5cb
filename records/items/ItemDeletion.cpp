// Emptying the deleted-items location: the rows of the items in it go together with their
// notebook entries, attachments and depreciation rows in one transaction, then their picture
// and thumbnail files. Also the delete confirmation and the report of a failed file operation.
#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "core/Folders.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/DataViews.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoSelectionTable.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemPictureFiles.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>
#include <wx/filefn.h>

namespace {

constexpr unsigned int kConfirmDeleteId = 136;
constexpr unsigned int kRecordOfId = 791;
constexpr unsigned int kDeletingImagesId = 792;
constexpr size_t kProgressThreshold = 40;

// Runs one statement of the cascade over the listed items, which reach it as a temporary table
// of their IDs (`statement` gets the operand of its "In"); false for an empty list or after a
// reported failure.
template <typename Statement>
bool RunCascadeStep(CDataFileApp& app, const ItemIdList& ids, Statement&& statement) {
    if (ids.empty())
        return false;
    return db::RunReported(app, [&] {
        const CDaoSelectionTable listed(app.GetDatabase(), ids);
        items::RunTemporaryStatement(app.GetDatabase(), statement(listed.Subquery()), dbSeeChanges);
    });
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

bool CItemApp::DeleteItemNotebookEntries(const ItemIdList& ids) {
    return RunCascadeStep(m_dataFile, ids, [](const wxString& listed) {
        return wxString("DELETE * FROM [NotebookItems]") + " WHERE [NotebookItems].[ParentItemID] In " +
               listed +
               " AND ([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL)" + ";";
    });
}

bool CItemApp::DeleteItemAttachments(const ItemIdList& ids) {
    return RunCascadeStep(m_dataFile, ids, [](const wxString& listed) {
        return wxString("DELETE * FROM [Attachments]") + " WHERE [Attachments].[ParentItemID] In " + listed +
               " AND ([AttachmentType] = " + "0" + " " + "OR [AttachmentType] = " + "22" + ");";
    });
}

bool CItemApp::DeleteItemDepreciationRows(const ItemIdList& ids) {
    return RunCascadeStep(m_dataFile, ids, [](const wxString& listed) {
        return wxString("DELETE * FROM [DepreciationInfo]") + " WHERE [DepreciationInfo].[AssetID] In " +
               listed + ";";
    });
}

wxString CItemApp::GetImagesFolder() {
    return folders::GetImagesFolder(m_core);
}

namespace {

// The picture and thumbnail files in the picture folder by item ID, from one reading of the
// folder: an item has 32 names to look for, and most of them are not there.
std::unordered_map<long, std::vector<wxString>> PictureFilesById(const wxString& folder) {
    std::unordered_map<long, std::vector<wxString>> files;
    DIR* dir = ::opendir(folder.fn_str());
    if (!dir)
        return files;
    while (const dirent* entry = ::readdir(dir)) {
        // "Asset<ID>(...": the names the item pictures are given.
        const char* name = entry->d_name;
        if (std::strncmp(name, "Asset", 5) != 0 || name[5] < '0' || name[5] > '9')
            continue;
        char* end = nullptr;
        const long id = std::strtol(name + 5, &end, 10);
        if (end && *end == '(')
            files[id].push_back(wxString::FromUTF8(name));
    }
    ::closedir(dir);
    return files;
}

} // namespace

bool CItemApp::DeleteItemPictureFiles(const ItemIdList& ids) {
    ui::WaitCursor wait;
    std::unique_ptr<ui::IProgress> progress;
    if (ids.size() > kProgressThreshold) {
        progress = ui::UserInterface().CreateProgress(LoadStringResource(kDeletingImagesId));
        if (progress)
            progress->SetRange(0, static_cast<int>(ids.size()));
    }
    const wxString folder = GetImagesFolder();
    const std::unordered_map<long, std::vector<wxString>> present = PictureFilesById(folder);
    for (size_t index = 0; index < ids.size(); ++index) {
        if (progress && !progress->IsWindowAlive())
            break;
        const long id = static_cast<long>(ids[index]);
        const auto found = present.find(id);
        for (int n = 1; found != present.end() && n <= items::kItemPictureSlots; ++n) {
            for (const wxString& name : {items::ItemPictureName(id, n), items::ItemThumbnailName(id, n)}) {
                if (std::find(found->second.begin(), found->second.end(), name) == found->second.end())
                    continue;
                const wxString path = paths::Join(folder, name);
                if (::unlink(path.fn_str()) != 0 && errno != ENOENT) {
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

void CItemApp::EmptyDeletedItemsLocation() {
    ui::WaitCursor wait;
    FlagScope emptying(m_bEmptyingDeletedItems);
    const long deletedLocation = m_dataFile.GetDeletedItemsLocationID();
    ItemIdList ids;
    bool rowsDeleted = false;
    // Until the deleted-items location is known its ID reads 0, which would name the items that
    // have no location: nothing is deleted then.
    if (deletedLocation != 0) {
        rowsDeleted = db::RunReported(m_dataFile, [&] {
            const wxString inLocation = wxString::Format("[LocationID] = %ld", deletedLocation);
            CDaoRecordset rs(m_dataFile.GetDatabase());
            rs.Open(dbOpenSnapshot, "SELECT [ID] FROM [Assets] WHERE " + inLocation, dbForwardOnly);
            for (; !rs.IsEOF(); rs.MoveNext())
                ids.push_back(static_cast<std::uint32_t>(rs.GetFieldValue(0).AsLong()));
            rs.Close();

            // The dependent rows go with the items or not at all; they are named through the
            // items still there, by the indexes on their parent columns.
            CDaoTransaction transaction(m_dataFile.GetDatabase());
            const wxString listed = "(SELECT [ID] FROM [Assets] WHERE " + inLocation + ")";
            for (const wxString& sql :
                 {"DELETE * FROM [NotebookItems] WHERE [NotebookItems].[ParentItemID] In " + listed +
                      " AND ([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL);",
                  "DELETE * FROM [Attachments] WHERE [Attachments].[ParentItemID] In " + listed +
                      " AND ([AttachmentType] = 0 OR [AttachmentType] = 22);",
                  "DELETE * FROM [DepreciationInfo] WHERE [DepreciationInfo].[AssetID] In " + listed + ";",
                  "DELETE * FROM [Assets] WHERE " + inLocation})
                items::RunTemporaryStatement(m_dataFile.GetDatabase(), sql, dbSeeChanges);
            transaction.Commit();
        });
    }
    if (rowsDeleted && !ids.empty())
        DeleteItemPictureFiles(ids);
    DataViews().DeletedItemsEmptied();
}

bool CItemApp::ConfirmDelete(const wxString& name) {
    return AfxMessageBox(FormatStringResource(kConfirmDeleteId, name), MB_YESNO) == IDYES;
}

void CItemApp::ShowLastError(int errorCode, const wxString& caption) {
    ui::ShowSystemError(errorCode, caption);
}
