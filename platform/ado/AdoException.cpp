/*
 * Builds the exception's texts once, at construction, so that what() can return a pointer that
 * lives as long as the exception.
 */
#include "platform/ado/AdoException.h"

// FormatError reads the code and the description, so m_what must stay declared after both: members
// are initialised in the order of declaration.
CADOException::CADOException(long errorCode, const wxString& description)
    : m_lErrorCode(errorCode), m_strDescription(description), m_what(FormatError().utf8_string()) {}

wxString CADOException::FormatError() const {
    return wxString::Format("%s (%ld)", m_strDescription, m_lErrorCode);
}
