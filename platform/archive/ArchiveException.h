#pragma once
// The errors of the object archive and of the files behind it, with the standard text of each
// kind, in which the file's path takes the place of %1.
#include <exception>
#include <wx/string.h>

namespace archive {

// Kinds of archive format errors (the numbers are the causes the program has always used).
enum class Cause {
    None = 0,
    Generic = 1,
    ReadOnly = 2,
    EndOfFile = 3,
    WriteOnly = 4,
    BadIndex = 5,
    BadClass = 6,
    BadSchema = 7,
};

class ArchiveException : public std::exception {
public:
    ArchiveException(Cause cause, const wxString& fileName) : m_cause(cause), m_fileName(fileName) {}
    const char* what() const noexcept override { return "archive format error"; }
    Cause GetCause() const { return m_cause; }
    const wxString& GetFileName() const { return m_fileName; }
    // The standard text of the cause with the file name for %1.
    wxString GetErrorMessage() const;

private:
    Cause m_cause;
    wxString m_fileName;
};

// Kinds of file errors.
enum class FileError {
    None = 0,
    Generic,
    FileNotFound,
    AccessDenied,
    HardIO,
    DiskFull,
};

// The file error of an errno value.
FileError FileErrorFromErrno(int error);
// The standard text of a file error with the path for %1.
wxString DescribeFileError(FileError error, const wxString& path);

} // namespace archive
