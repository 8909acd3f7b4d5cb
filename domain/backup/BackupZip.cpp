/*
 * Writes and reads ZIP archives for backup and restore through libzip. On the writing side, NewZip
 * must come first; the append calls then only register sources and entry names, and the file
 * contents are read, packed and encrypted inside WriteZipAndClose, so the source files must stay
 * in place until then. On the reading side, OpenZip gives the archive that entries are looked up
 * in by index, and ExtractEntryTo streams one entry to a file. Both sides keep a password, a last
 * error text and an aborted flag that tells a cancel from a failure.
 */
#include "domain/backup/BackupZip.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace backup {

namespace {

constexpr int kDeflateLevel = 6;
// 65536 bytes per read in ExtractEntryTo, which is also the step at which it reports progress and
// notices a cancel.
constexpr std::size_t kReadChunk = 1 << 16;

bool EndsWithNoCase(const wxString& name, const wxString& ending) {
    return name.length() >= ending.length() && name.Right(ending.length()).CmpNoCase(ending) == 0;
}

// The text is copied into the wxString, so the caller may finish or discard the error's owner
// right after the call.
wxString ZipErrorText(zip_error_t* error) {
    return wxString::FromUTF8(zip_error_strerror(error));
}

// The progress and cancel hooks of libzip, forwarded to the progress object.
struct WriteHooks {
    IZipProgress* progress = nullptr;
    // Points at the writer's own flag, so WriteZipAndClose can still see after zip_close that the
    // failure was a cancel.
    bool* aborted = nullptr;
    // Starts at -1 so that 0 percent counts as a change and is reported.
    int lastPercent = -1;
};

// libzip passes a fraction from 0 to 1, cut here to a whole percent: 0.437 gives 43. Calls within
// the same percent are dropped. This hook has no return value to stop the write with, so an abort
// is only noted in the shared flag and takes effect at the next OnWriteCancel.
void OnWriteProgress(zip_t*, double done, void* data) {
    auto* hooks = static_cast<WriteHooks*>(data);
    const int percent = static_cast<int>(done * 100.0);
    if (percent == hooks->lastPercent)
        return;
    hooks->lastPercent = percent;
    bool abort = false;
    hooks->progress->PercentDone(percent, abort);
    if (abort)
        *hooks->aborted = true;
}

// A nonzero result makes zip_close give up and fail. Once the flag is set, by either hook, the
// progress object is not asked again and the answer stays "cancel".
int OnWriteCancel(zip_t*, void* data) {
    auto* hooks = static_cast<WriteHooks*>(data);
    if (!*hooks->aborted) {
        bool abort = false;
        hooks->progress->AbortCheck(abort);
        if (abort)
            *hooks->aborted = true;
    }
    return *hooks->aborted ? 1 : 0;
}

} // namespace

// Cuts an entry name down to its last part, with both slash kinds as separators: "a\b/c.jpg" gives
// "c.jpg". False means the rest cannot name a file: "photos/" leaves nothing, and "." and ".." are
// folders. The caller must then not use bare, which has been overwritten all the same.
bool BareEntryName(const wxString& entryName, wxString& bare) {
    const size_t slash = entryName.find_last_of("/\\");
    bare = slash == wxString::npos ? entryName : entryName.Mid(slash + 1);
    return !bare.empty() && bare != "." && bare != "..";
}

// ---- Writing ----

CZipWriter::~CZipWriter() {
    // An archive that was started but not written is dropped with its pending entries; discarding
    // leaves the file on disk as it was.
    if (m_pArchive)
        zip_discard(m_pArchive);
}

void CZipWriter::Fail(const wxString& text) {
    m_strLastError = text;
}

bool CZipWriter::NewZip(const wxString& path) {
    // A second start drops the pending entries of the first. The password and the exclusions are
    // not reset here and carry over to the new archive.
    if (m_pArchive)
        zip_discard(m_pArchive);
    m_pArchive = nullptr;
    m_bAborted = false;
    m_strPath = path;
    // Nothing is read from an earlier file of the name: the archive starts empty and replaces
    // that file only when it is written.
    int code = 0;
    m_pArchive = zip_open(path.utf8_string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_pArchive) {
        // With no archive to ask, the error exists only as a number and has to be turned into an
        // error object to get its text.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        Fail("Cannot start the ZIP file " + path + ": " + ZipErrorText(&error));
        zip_error_fini(&error);
        return false;
    }
    return true;
}

// Registers the whole file (offset 0, length -1) under the entry name. An entry already registered
// under the same name is replaced, not doubled.
bool CZipWriter::AddFile(const wxString& path, const wxString& entryName) {
    zip_source_t* source = zip_source_file(m_pArchive, path.utf8_string().c_str(), 0, -1);
    if (!source) {
        Fail("Cannot add " + path + ": " + ZipErrorText(zip_get_error(m_pArchive)));
        return false;
    }
    const zip_int64_t index = zip_file_add(m_pArchive, entryName.utf8_string().c_str(), source,
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // zip_file_add takes ownership of the source only when it succeeds; after a failure it is
        // still ours to free, and freeing it after a success would free it twice.
        zip_source_free(source);
        Fail("Cannot add " + path + ": " + ZipErrorText(zip_get_error(m_pArchive)));
        return false;
    }
    // The password is taken at the time of adding, so it has to be set before the files it should
    // cover.
    if (!m_password.empty() && zip_file_set_encryption(m_pArchive, static_cast<zip_uint64_t>(index),
                                                       ZIP_EM_AES_256, m_password.c_str()) != 0) {
        Fail("Cannot encrypt " + path + ": " + ZipErrorText(zip_get_error(m_pArchive)));
        // The entry is already registered at this point; without the delete it would be written
        // unencrypted.
        zip_delete(m_pArchive, static_cast<zip_uint64_t>(index));
        return false;
    }
    // JPEG data is compressed already, so deflating it would cost time and gain next to nothing;
    // it is stored as it is.
    if (EndsWithNoCase(entryName, ".jpg") || EndsWithNoCase(entryName, ".jpeg"))
        zip_set_file_compression(m_pArchive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    else
        zip_set_file_compression(m_pArchive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
    return true;
}

// Adds the matching files of one folder, then calls itself for the subfolders. The prefix grows
// with the depth and always ends in "/" once it is not empty: file "a.jpg" in subfolder "2020"
// becomes "2020/a.jpg". The ending filters files only, so subfolders are entered whatever their
// names; an empty ending takes every file.
void CZipWriter::AppendFolder(const wxString& folder, const wxString& prefix, const wxString& ending,
                              bool recurse) {
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        if (ending.empty() || EndsWithNoCase(name, ending)) {
            const wxString path = wxFileName(folder, name).GetFullPath();
            // The archive being written (or its earlier copy) never goes into itself.
            if (IsExcluded(name, path))
                continue;
            AddFile(path, prefix + name);
        }
    if (!recurse)
        return;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        AppendFolder(wxFileName(folder, name).GetFullPath(), prefix + name + "/", ending, recurse);
}

void CZipWriter::ExcludeFromAppend(const wxString& path) {
    m_excluded.push_back(path);
}

// The plain name is compared first, so the costlier path comparison runs only for files that share
// the name. SameAs then decides, since two spellings of a path can mean one file.
bool CZipWriter::IsExcluded(const wxString& name, const wxString& path) const {
    if (name == m_strPath.AfterLast('/') && wxFileName(path).SameAs(wxFileName(m_strPath)))
        return true;
    for (const wxString& excluded : m_excluded)
        if (name == excluded.AfterLast('/') && wxFileName(path).SameAs(wxFileName(excluded)))
            return true;
    return false;
}

// An empty password turns encryption off for the files added later. When AES-256 is not supported,
// the earlier password stays in force.
bool CZipWriter::SetPassword(const std::string& password) {
    if (!password.empty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        Fail("This ZIP library cannot encrypt archives.");
        return false;
    }
    m_password = password;
    return true;
}

bool CZipWriter::AppendFiles(const wxString& pattern, bool recurse) {
    if (!m_pArchive)
        return false;
    const size_t slash = pattern.find_last_of('/');
    const wxString folder = slash == wxString::npos ? wxString(".") : pattern.Left(slash + 1);
    const wxString mask = slash == wxString::npos ? pattern : pattern.Mid(slash + 1);
    // Only the "*" and "*.ext" forms are in use.
    const wxString ending = mask.StartsWith("*") ? mask.Mid(1) : mask;
    if (!wxDirExists(folder)) {
        Fail("Cannot read the folder " + folder);
        return false;
    }
    AppendFolder(folder, wxString(), ending, recurse);
    return true;
}

// With keepPath, "/home/a/b.db" is stored as "home/a/b.db", without the leading slash so that the
// entry name stays relative; otherwise as "b.db".
bool CZipWriter::AppendOneFileOrDir(const wxString& path, bool keepPath) {
    if (!m_pArchive)
        return false;
    wxString name = path;
    if (!keepPath)
        name = wxFileName(path).GetFullName();
    else if (name.StartsWith("/"))
        name = name.Mid(1);
    return AddFile(path, name);
}

bool CZipWriter::WriteZipAndClose() {
    if (!m_pArchive) {
        Fail("No ZIP file was started.");
        return false;
    }
    // The hooks live on the stack while libzip holds their address. That holds because the archive
    // is gone on both ways out of this method: freed by a successful zip_close or discarded below.
    WriteHooks hooks;
    hooks.aborted = &m_bAborted;
    if (m_pProgress) {
        hooks.progress = m_pProgress;
        zip_register_progress_callback_with_state(m_pArchive, 0.005, &OnWriteProgress, nullptr, &hooks);
        zip_register_cancel_callback_with_state(m_pArchive, &OnWriteCancel, nullptr, &hooks);
    }
    const bool written = zip_close(m_pArchive) == 0;
    // A successful zip_close has freed the archive, so the pointer is only cleared; discarding it
    // here or in the destructor would free it again.
    if (written) {
        m_pArchive = nullptr;
        return true;
    }
    // A failed zip_close leaves the archive allocated. Its error text must be fetched before the
    // discard that frees it.
    Fail(m_bAborted
             ? wxString("The backup was cancelled.")
             : "Cannot write the ZIP file " + m_strPath + ": " + ZipErrorText(zip_get_error(m_pArchive)));
    zip_discard(m_pArchive);
    m_pArchive = nullptr;
    return false;
}

// ---- Reading ----

CZipReader::~CZipReader() {
    if (m_pArchive)
        zip_discard(m_pArchive);
}

// Works before or after OpenZip: an open archive gets the password at once, a later one gets it
// when it is opened. An empty password removes the default from the archive.
void CZipReader::SetPassword(const std::string& password) {
    m_password = password;
    if (m_pArchive)
        zip_set_default_password(m_pArchive, m_password.empty() ? nullptr : m_password.c_str());
}

bool CZipReader::IsEntryEncrypted(long index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    // The valid bits tell which fields libzip really filled in; the method counts only when its
    // bit is set. No archive or an unknown index gives false.
    return m_pArchive && zip_stat_index(m_pArchive, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
           (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
}

bool CZipReader::IsEntryAuthenticated(long index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (!m_pArchive || zip_stat_index(m_pArchive, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_ENCRYPTION_METHOD))
        return false;
    // AES entries carry an authentication code over their data, which the older ZIP encryption
    // lacks, so that one counts as encrypted but not as authenticated.
    return st.encryption_method == ZIP_EM_AES_128 || st.encryption_method == ZIP_EM_AES_192 ||
           st.encryption_method == ZIP_EM_AES_256;
}

bool CZipReader::CheckPassword(long index) {
    if (!m_pArchive)
        return false;
    zip_file_t* in = zip_fopen_index(m_pArchive, static_cast<zip_uint64_t>(index), 0);
    if (!in) {
        m_strLastError = "The password does not open the entry " + EntryFileName(index) + ".";
        return false;
    }
    // The first bytes are read, so that a password that only seems to fit is told too.
    char buffer[256];
    const bool ok = zip_fread(in, buffer, sizeof buffer) >= 0;
    zip_fclose(in);
    return ok;
}

bool CZipReader::OpenZip(const wxString& path) {
    if (m_pArchive)
        zip_discard(m_pArchive);
    m_pArchive = nullptr;
    int code = 0;
    // ZIP_CHECKCONS has libzip compare the archive's headers with each other, so an inconsistent
    // file is refused here and not halfway through a restore.
    m_pArchive = zip_open(path.utf8_string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_pArchive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_strLastError = "Cannot open the ZIP file " + path + ": " + ZipErrorText(&error);
        zip_error_fini(&error);
        return false;
    }
    if (!m_password.empty())
        zip_set_default_password(m_pArchive, m_password.c_str());
    return true;
}

long CZipReader::NumEntries() const {
    return m_pArchive ? static_cast<long>(zip_get_num_entries(m_pArchive, 0)) : 0;
}

wxString CZipReader::EntryFileName(long index) const {
    if (!m_pArchive)
        return wxString();
    // Names not marked as UTF-8 have their encoding guessed, and libzip hands them back converted
    // to UTF-8.
    const char* name = zip_get_name(m_pArchive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    return name ? wxString::FromUTF8(name) : wxString();
}

// The uncompressed size the archive declares. 0 stands for an empty entry as well as for an
// unknown size, index or archive.
std::uint64_t CZipReader::EntrySize(long index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (!m_pArchive || zip_stat_index(m_pArchive, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return st.size;
}

std::uint64_t CZipReader::EntryStoredSize(long index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (!m_pArchive || zip_stat_index(m_pArchive, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_COMP_SIZE))
        return 0;
    return st.comp_size;
}

// Unpacks one entry into a fresh file and removes that file again after any failure or cancel, so
// a target that exists after this call returns false is not a partial one from here. The entry is
// opened before the old target is deleted, so an entry that cannot be opened costs nothing on
// disk.
bool CZipReader::ExtractEntryTo(long index, const wxString& target, IZipProgress* progress, bool sync) {
    m_bAborted = false;
    const std::string targetPath = target.utf8_string();
    zip_file_t* in = m_pArchive ? zip_fopen_index(m_pArchive, static_cast<zip_uint64_t>(index), 0) : nullptr;
    if (!in) {
        m_strLastError = "Cannot read the entry " + EntryFileName(index) + ": " +
                         (m_pArchive ? ZipErrorText(zip_get_error(m_pArchive)) : wxString("no archive"));
        return false;
    }
    // The target is a new regular file of the work folder; a link put in its place is not followed.
    ::unlink(targetPath.c_str());
    const int out = ::open(targetPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        m_strLastError = "Cannot write " + target + ": " + wxString::FromUTF8(std::strerror(errno));
        zip_fclose(in);
        return false;
    }
    const std::uint64_t size = EntrySize(index);
    std::vector<char> buffer(kReadChunk);
    std::uint64_t done = 0;
    int lastPercent = -1;
    bool ok = true;
    while (ok) {
        // Reading goes on until 0 comes back, because libzip compares the checksum at the end of
        // the data and reports a mismatch as a read error.
        const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
        if (n < 0) {
            m_strLastError =
                "The entry " + EntryFileName(index) + " is damaged: " + ZipErrorText(zip_file_get_error(in));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // The free space was checked for the declared size: an entry that holds more is refused.
        if (static_cast<std::uint64_t>(n) > size - std::min(done, size)) {
            m_strLastError = "The entry " + EntryFileName(index) + " holds more than the size it declares.";
            ok = false;
            break;
        }
        // write may take fewer bytes than offered, so the rest is offered again; an interruption
        // by a signal is no error and simply repeats the call.
        for (zip_int64_t written = 0; ok && written < n;) {
            const ssize_t w = ::write(out, buffer.data() + written, static_cast<std::size_t>(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                m_strLastError = "Cannot write " + target + ": " + wxString::FromUTF8(std::strerror(errno));
                ok = false;
            } else {
                written += w;
            }
        }
        done += static_cast<std::uint64_t>(n);
        if (ok && progress) {
            bool abort = false;
            // Whole percent of the declared size: 65536 of 200000 bytes gives 32. A chunk that
            // does not move the percent still asks for a cancel.
            const int percent = size ? static_cast<int>(done * 100 / size) : 100;
            if (percent != lastPercent) {
                lastPercent = percent;
                progress->PercentDone(percent > 100 ? 100 : percent, abort);
            } else {
                progress->AbortCheck(abort);
            }
            if (abort) {
                m_bAborted = true;
                m_strLastError = "The restore was cancelled.";
                ok = false;
            }
        }
    }
    // fsync waits until the data has reached the disk, so that write errors the system had put off
    // show up before success is reported.
    if (ok && sync && ::fsync(out) != 0) {
        m_strLastError = "Cannot write " + target + ": " + wxString::FromUTF8(std::strerror(errno));
        ok = false;
    }
    // close can report a late write error too. The descriptor is closed on every path, but an
    // earlier error text is kept because it names the first cause.
    if (::close(out) != 0 && ok) {
        m_strLastError = "Cannot write " + target + ": " + wxString::FromUTF8(std::strerror(errno));
        ok = false;
    }
    zip_fclose(in);
    if (!ok)
        ::unlink(targetPath.c_str());
    return ok;
}

} // namespace backup
