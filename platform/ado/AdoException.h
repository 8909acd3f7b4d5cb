#pragma once
// The exception of the ADO-shaped layer: an error number and its description. The numbers are
// those of the data engine (Jet's numbers, which the report path's provider passes on) or the
// layer's own for misuse of a closed connection or record set. Thrown by value, caught by
// reference.
#include <exception>
#include <string>
#include <wx/string.h>

// Error numbers the layer raises itself.
enum : long {
    kAdoErrNoCurrentRecord = 3021,  // a field was read at the end or before the first row
    kAdoErrItemNotFound = 3265,     // no field of that name or position
    kAdoErrNotAllowed = 3219,       // an operation the object's state does not allow
    kAdoErrConnectionClosed = 3709, // a record set was opened on a closed connection
    kAdoErrNoDataSource = 3706,     // the connection text names no data file
};

class CADOException : public std::exception {
public:
    CADOException(long errorCode, const wxString& description);

    long GetError() const { return m_lErrorCode; }
    // The description of the error, as the message box of a failed open shows it.
    wxString GetErrorMessage() const { return m_strDescription; }
    // "<description> (<number>)", for logs.
    wxString FormatError() const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_lErrorCode;
    wxString m_strDescription;
    std::string m_what;
};
