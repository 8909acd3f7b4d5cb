#pragma once
// The ZIP component of the backups: an archive written from files queued one by one, and an
// archive read entry by entry, each with a progress object that hears how far the work is and
// may ask it to stop. The archives are standard ZIP files (ZIP64 where they need it); pictures
// are stored as they are (a JPEG file does not get smaller), other files deflated.
#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

struct zip;

namespace backup {

// What the component tells about a running operation. Setting `abort` asks it to stop; the
// operation then fails.
class IZipProgress {
public:
    virtual ~IZipProgress() = default;
    virtual void AbortCheck(bool& abort) {}
    // 0 to 100.
    virtual void PercentDone(int percent, bool& abort) {}
    virtual void ProgressInfo(const wxString& name, const wxString& value) {}
};

// The file name an entry is extracted under: the part after the last "/" or "\". False for a
// name that gives none, or only "." or "..": such an entry is never written anywhere.
bool BareEntryName(const wxString& entryName, wxString& bare);

class CZipWriter {
public:
    CZipWriter() = default;
    ~CZipWriter();
    CZipWriter(const CZipWriter&) = delete;
    CZipWriter& operator=(const CZipWriter&) = delete;

    void SetEventCallbackObject(IZipProgress* progress) { m_pProgress = progress; }
    // Starts a new empty archive that WriteZipAndClose writes to `path` (an existing file there
    // is replaced only then). False when the folder cannot take it.
    bool NewZip(const wxString& path);
    // Queues every file directly in the pattern's folder whose name matches the pattern's
    // "*.ext" ending (letter case ignored), under its bare name; `recurse` also visits the
    // subfolders, their names then keeping the folder part. False when the folder cannot be read.
    bool AppendFiles(const wxString& pattern, bool recurse);
    // A file that AppendFiles passes over (the archive itself always is).
    void ExcludeFromAppend(const wxString& path);
    // Queues one file; without `keepPath` under its bare name.
    bool AppendOneFileOrDir(const wxString& path, bool keepPath);
    // Entries queued from now on are encrypted with AES-256 under this password (none when
    // empty). False when this build of the ZIP library cannot encrypt.
    bool SetPassword(const std::string& password);
    // Writes the archive under a temporary name and gives it its name when complete: a failure
    // or a cancel leaves no archive (and an earlier file of that name as it was).
    bool WriteZipAndClose();
    bool WasAborted() const { return m_bAborted; }
    const wxString& LastErrorText() const { return m_strLastError; }

private:
    bool AddFile(const wxString& path, const wxString& entryName);
    void AppendFolder(const wxString& folder, const wxString& prefix, const wxString& ending, bool recurse);
    void Fail(const wxString& text);
    bool IsExcluded(const wxString& name, const wxString& path) const;

    zip* m_pArchive = nullptr;
    wxString m_strPath;
    std::string m_password;
    std::vector<wxString> m_excluded;
    IZipProgress* m_pProgress = nullptr;
    bool m_bAborted = false;
    wxString m_strLastError;
};

class CZipReader {
public:
    CZipReader() = default;
    ~CZipReader();
    CZipReader(const CZipReader&) = delete;
    CZipReader& operator=(const CZipReader&) = delete;

    // Opens an archive and checks its directory; false for a file that is no ZIP archive or is
    // cut short.
    bool OpenZip(const wxString& path);
    // The password that encrypted entries are read with.
    void SetPassword(const std::string& password);
    // True when the entry is encrypted.
    bool IsEntryEncrypted(long index) const;
    // True when the entry is encrypted with AES, whose authentication code proves, as the entry
    // is read, that it was made with the password.
    bool IsEntryAuthenticated(long index) const;
    // True when the entry opens with the password set (an entry that is not encrypted always
    // does); false for a wrong or missing password.
    bool CheckPassword(long index);
    // The entries, folder entries included.
    long NumEntries() const;
    // The entry's name as stored, with any folder part (UTF-8, or the old DOS code page).
    wxString EntryFileName(long index) const;
    // The entry's size unpacked, as the archive declares it, and what it takes in the archive.
    std::uint64_t EntrySize(long index) const;
    std::uint64_t EntryStoredSize(long index) const;
    // Writes the entry's data into the file `target` (made or replaced), telling `progress`;
    // every byte is read and checked against the entry's checksum. False on a damaged entry, one
    // that unpacks to more than it declares, a write error or a cancel, the target then being
    // removed.
    bool ExtractEntryTo(long index, const wxString& target, IZipProgress* progress, bool sync = false);
    bool WasAborted() const { return m_bAborted; }
    const wxString& LastErrorText() const { return m_strLastError; }

private:
    zip* m_pArchive = nullptr;
    std::string m_password;
    bool m_bAborted = false;
    wxString m_strLastError;
};

} // namespace backup
