/*
 * Carries a failed database operation as a list of numbered error records, with one of them
 * selected, and turns it into text for a message box or for what(). FromJet and ThrowDaoError
 * build an exception with one record; an exception built from a layer reason alone has none and
 * takes its text from AfxDaoErrorText. The index m_selected and the public pointer m_pErrorInfo
 * describe the same choice and are set together, because the pointer leads into the exception's
 * own vector.
 */
#include "platform/dao/DaoException.h"

#include "platform/jet/JetError.h"
#include "platform/ui/Prompt.h"

namespace {

// The layer's texts for an exception without an error record.
wxString AfxDaoErrorText(int afxDaoError) {
    switch (afxDaoError) {
    case CDaoException::AFX_DAO_ERROR_ENGINE_INITIALIZATION:
        return "The data engine could not be started.";
    case CDaoException::AFX_DAO_ERROR_DFX_BIND:
        return "A bound field does not match a column of the record set.";
    case CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN:
        return "The database object is not open.";
    // NO_AFX_DAO_ERROR lands here too, so a default-constructed exception still has a text to
    // show.
    default:
        return "An unexpected database error occurred.";
    }
}

} // namespace

// A single int is a layer reason, not an engine error number: no record is added, m_selected stays
// -1 and m_pErrorInfo stays null.
CDaoException::CDaoException(int afxDaoError) : m_nAfxDaoError(afxDaoError) {}

CDaoException::CDaoException(long errorCode, const wxString& description, const wxString& source) {
    AddError(errorCode, description, source);
}

// Only the number and description are taken over; the source becomes the constructor's default.
CDaoException CDaoException::FromJet(const jet::Error& error) {
    return CDaoException(error.Number(), error.Description());
}

// A memberwise copy would leave m_pErrorInfo pointing into the other exception's vector, so
// copying goes through the assignment, which re-aims it.
CDaoException::CDaoException(const CDaoException& other) {
    *this = other;
}

CDaoException& CDaoException::operator=(const CDaoException& other) {
    if (this == &other)
        return *this;
    m_errors = other.m_errors;
    m_selected = other.m_selected;
    m_scode = other.m_scode;
    m_nAfxDaoError = other.m_nAfxDaoError;
    // The selection points into this object's own records.
    m_pErrorInfo = m_selected >= 0 ? &m_errors[m_selected] : nullptr;
    m_what.clear();
    return *this;
}

void CDaoException::AddError(long errorCode, const wxString& description, const wxString& source) {
    CDaoErrorInfo info;
    info.m_lErrorCode = errorCode;
    info.m_strDescription = description;
    info.m_strSource = source;
    m_errors.push_back(info);
    // Only the first record selects itself; later ones leave the selection where it is.
    if (m_selected < 0)
        m_selected = 0;
    // push_back may move the records to new storage, so the pointer is taken again even when the
    // selected index is unchanged. A copy of the old pointer must not be used after this.
    m_pErrorInfo = &m_errors[m_selected];
    m_what.clear();
}

void CDaoException::GetErrorInfo(int index) {
    // An index out of range leaves the earlier selection in force.
    if (index < 0 || index >= static_cast<int>(m_errors.size()))
        return;
    m_selected = index;
    m_pErrorInfo = &m_errors[m_selected];
}

wxString CDaoException::GetErrorMessage() const {
    // Any selected record wins over the layer's text, even when its description is empty.
    if (m_pErrorInfo)
        return m_pErrorInfo->m_strDescription;
    return AfxDaoErrorText(m_nAfxDaoError);
}

int CDaoException::ReportError(long style) const {
    return AfxMessageBox(GetErrorMessage(), style | MB_ICONEXCLAMATION);
}

const char* CDaoException::what() const noexcept {
    // The text is built on first use and kept in the object, so the returned pointer outlives this
    // call. A record with number 5 and description "Bad" gives "Bad (5)"; without a record no
    // number is added.
    if (m_what.empty()) {
        wxString text = GetErrorMessage();
        if (m_pErrorInfo)
            text << " (" << m_pErrorInfo->m_lErrorCode << ")";
        m_what = text.utf8_string();
    }
    return m_what.c_str();
}

wxString DaoErrorDescription(long errorCode) {
    switch (errorCode) {
    case jet::kErrInvalidArgument:
        return "Invalid argument.";
    case jet::kErrObjectExists:
        return "Object already exists.";
    case jet::kErrUpdateWithoutEdit:
        return "Update or CancelUpdate without AddNew or Edit.";
    case jet::kErrNoCurrentRecord:
        return "No current record.";
    case jet::kErrFileNotFound:
        return "Could not find file.";
    case jet::kErrReadOnly:
        return "Cannot update. Database or object is read-only.";
    case jet::kErrNoTransaction:
        return "You tried to commit or rollback a transaction without first beginning a transaction.";
    case jet::kErrDamaged:
        return "The database has been placed in a state that prevents it from being opened or locked, "
               "or it is damaged.";
    case jet::kErrCannotExecuteSelect:
        return "Cannot execute a select query.";
    case jet::kErrNotValidBookmark:
        return "Not a valid bookmark.";
    case jet::kErrFieldTooSmall:
        return "The field is too small to accept the amount of data you attempted to add. Try inserting "
               "or pasting less data.";
    case jet::kErrFieldCannotBeUpdated:
        return "Field can't be updated.";
    case jet::kErrRecordDeleted:
        return "Record is deleted.";
    case jet::kErrDatabaseExists:
        return "Database already exists.";
    case jet::kErrInvalidOperation:
        return "Invalid operation.";
    case jet::kErrNotSupported:
        return "Operation is not supported for this type of object.";
    case jet::kErrItemNotFound:
        return "Item not found in this collection.";
    case jet::kErrObjectInvalid:
        return "Object invalid or no longer set.";
    // ThrowDaoError(long) stores this empty text as it is, so the error number is then the only
    // detail in the record.
    default:
        return wxString();
    }
}

void ThrowDaoError(long errorCode, const wxString& description) {
    throw CDaoException(errorCode, description);
}

void ThrowDaoError(long errorCode) {
    throw CDaoException(errorCode, DaoErrorDescription(errorCode));
}
