/*
 * Maps error kinds to message texts and errno values to file error kinds. Failed system calls pass
 * through FileErrorFromErrno to get a FileError, which DescribeFileError can word for a path,
 * while an ArchiveException words its own cause with the file name it carries. Both wordings go
 * through WithPath, and neither keeps any state.
 */
#include "platform/archive/ArchiveException.h"

#include <cerrno>

namespace archive {

namespace {

// The text is a UTF-8 template: "%1 was not found." with the path /tmp/a gives "/tmp/a was not
// found."
wxString WithPath(const char* text, const wxString& path) {
    wxString message = wxString::FromUTF8(text);
    message.Replace("%1", path);
    return message;
}

} // namespace

wxString ArchiveException::GetErrorMessage() const {
    switch (m_cause) {
    case Cause::BadIndex:
        return WithPath("%1 has a bad format.", m_fileName);
    case Cause::BadClass:
        return WithPath("%1 contained an unexpected object.", m_fileName);
    case Cause::EndOfFile:
        return WithPath("%1 ends before all of its contents could be read.", m_fileName);
    case Cause::BadSchema:
        return WithPath("%1 holds objects of another version of the program.", m_fileName);
    case Cause::ReadOnly:
        return WithPath("An attempt was made to write to %1 while it was being read.", m_fileName);
    case Cause::WriteOnly:
        return WithPath("An attempt was made to read from %1 while it was being written.", m_fileName);
    // These kinds have no text of their own and leave the switch for the general sentence below,
    // as would a value outside the enumeration.
    case Cause::None:
    case Cause::Generic:
        break;
    }
    return WithPath("An unknown error occurred while accessing %1.", m_fileName);
}

FileError FileErrorFromErrno(int error) {
    switch (error) {
    case 0:
        return FileError::None;
    case ENOENT:
    // A part of the path that should be a folder is none, so the file cannot exist either.
    case ENOTDIR:
        return FileError::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileError::AccessDenied;
    case EIO:
        return FileError::HardIO;
    case ENOSPC:
    case EDQUOT:
        return FileError::DiskFull;
    default:
        return FileError::Generic;
    }
}

wxString DescribeFileError(FileError error, const wxString& path) {
    switch (error) {
    case FileError::FileNotFound:
        return WithPath("%1 was not found.", path);
    case FileError::AccessDenied:
        return WithPath("Access to %1 was denied.", path);
    case FileError::HardIO:
        return WithPath("Encountered a hardware I/O error while accessing %1.", path);
    case FileError::DiskFull:
        return WithPath("Disk full while accessing %1.", path);
    case FileError::None:
    case FileError::Generic:
        break;
    }
    return WithPath("An unknown error occurred while accessing %1.", path);
}

} // namespace archive
