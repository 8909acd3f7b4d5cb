// The column-settings file "Headers.QJV" in the product folder: 39 column arrays of the manager
// in one object archive, each column written once and referred to by number wherever another
// array holds it again.
#include "core/app/Paths.h"
#include "domain/columns/ColumnLayoutHost.h"
#include "domain/columns/HeaderMgr.h"
#include "platform/archive/ArchiveFile.h"
#include "platform/ui/Prompt.h"

#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The list types of the file's arrays, in file order; 0 is the array that nothing uses.
constexpr int kFileListTypes[] = {
    1,  33, 24, 4,  3,  12, 0,  20, 22, 21, 23, 42, 51, 52, 28, 27, 29, 25, 30, 32,
    34, 31, 36, 35, 45, 50, 40, 41, 43, 44, 46, 47, 11, 13, 19, 38, 18, 37, 48,
};

// True when anything stands at the path: a folder where the file belongs counts as a file that
// cannot be read, not as a missing one.
bool PathExists(const wxString& path) {
    struct stat st {};
    return ::stat(path.fn_str(), &st) == 0;
}

bool IsFolder(const wxString& path) {
    struct stat st {};
    return ::stat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ShowDamagedFileMessage(const wxString& reason) {
    AfxMessageBox(reason + "\n\nThe default column layouts are used instead.", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

wxString CHeaderMgr::ProductFolder() const {
    return paths::WithTrailingSeparator(m_host.GetDocumentsFolder()) + "Stowly";
}

std::vector<ColumnArray*> CHeaderMgr::FileArrays() {
    std::vector<ColumnArray*> arrays;
    for (int listType : kFileListTypes)
        arrays.push_back(listType == 0 ? &m_UnusedArray : FindArray(listType));
    return arrays;
}

bool CHeaderMgr::SettingsFileExists() {
    const wxString documents = m_host.GetDocumentsFolder();
    if (!documents.empty() && !IsFolder(documents))
        ::mkdir(documents.fn_str(), 0777);
    const wxString folder = ProductFolder();
    if (!IsFolder(folder))
        ::mkdir(folder.fn_str(), 0777); // a failure shows in the test below
    return PathExists(paths::Join(folder, kSettingsFileName));
}

void CHeaderMgr::Serialize(archive::Archive& ar) {
    const std::vector<ColumnArray*> arrays = FileArrays();
    if (ar.IsStoring()) {
        for (const ColumnArray* array : arrays) {
            ar.WriteCount(array->size());
            for (const CColumnInfo* column : *array)
                ar.WriteObject(column);
        }
        return;
    }
    // Every array is read before any of them changes: a file that breaks off or holds a
    // foreign object leaves the layouts as they were.
    std::vector<ColumnArray> loaded(arrays.size());
    for (ColumnArray& array : loaded) {
        const std::size_t count = ar.ReadCount();
        for (std::size_t i = 0; i < count; ++i) {
            auto* column = static_cast<CColumnInfo*>(ar.ReadObject(CColumnInfo::GetThisClass()));
            if (!column)
                ar.Fail(archive::Cause::BadIndex); // no list holds an empty column
            array.push_back(column);
        }
    }
    for (std::unique_ptr<archive::Serializable>& object : ar.TakeLoadedObjects())
        m_Copies.emplace_back(static_cast<CColumnInfo*>(object.release()));
    for (size_t i = 0; i < arrays.size(); ++i)
        *arrays[i] = std::move(loaded[i]);
}

bool CHeaderMgr::LoadColumnSettings() {
    const wxString folder = ProductFolder();
    if (!IsFolder(folder))
        ::mkdir(folder.fn_str(), 0777); // a failure is not an error here
    m_strSettingsFilePath = paths::Join(folder, kSettingsFileName);
    // What a save that was killed left beside the file goes at the start.
    archive::RemoveLeftBehindTemporaries(m_strSettingsFilePath);

    if (!PathExists(m_strSettingsFilePath)) {
        BuildDefaultColumnSets();
        return true;
    }
    std::vector<std::uint8_t> bytes;
    archive::FileError fileError{};
    if (!archive::ReadWholeFile(m_strSettingsFilePath, bytes, fileError)) {
        // The layouts cannot be read: the run goes on with the defaults instead of ending the
        // start-up without a word.
        ShowDamagedFileMessage(archive::DescribeFileError(fileError, m_strSettingsFilePath));
        BuildDefaultColumnSets();
        return true;
    }
    try {
        archive::Archive ar(bytes.data(), bytes.size(), m_strSettingsFilePath);
        Serialize(ar);
        return true;
    } catch (const archive::ArchiveException& e) {
        if (RemoveFile(m_strSettingsFilePath)) {
            ShowDamagedFileMessage(e.GetErrorMessage());
        } else {
            AfxMessageBox(
                "The Stowly column settings file: '" + m_strSettingsFilePath +
                    "' is corrupt, please exit Stowly, delete this file and then run the program again",
                MB_OK);
        }
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory.", MB_OK | MB_ICONSTOP);
    }
    BuildDefaultColumnSets();
    return true;
}

bool CHeaderMgr::SaveColumnSettings() {
    const wxString path = paths::Join(ProductFolder(), kSettingsFileName);
    std::vector<std::uint8_t> bytes;
    try {
        archive::Archive ar(bytes);
        Serialize(ar);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory.", MB_OK | MB_ICONSTOP);
        return false;
    }
    archive::FileError error{};
    switch (archive::WriteFileReplacing(path, bytes, error)) {
    case archive::WriteResult::Written:
        return true;
    case archive::WriteResult::NotCreated:
        return false;
    case archive::WriteResult::Failed:
        AfxMessageBox(archive::DescribeFileError(error, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return false;
}

bool CHeaderMgr::DeleteSettingsFile() {
    if (m_strSettingsFilePath.empty())
        return false;
    return RemoveFile(m_strSettingsFilePath);
}

bool CHeaderMgr::RemoveFile(const wxString& path) {
    return ::unlink(path.fn_str()) == 0;
}
