#pragma once
// The exception of the DAO-shaped layer. It carries one or more error records (Jet's error
// number and description); m_pErrorInfo points at the selected one (the first after
// construction) or is null when the exception has no record, in which case ReportError shows
// the layer's own text. Thrown by value and caught by reference.
#include <exception>
#include <string>
#include <vector>
#include <wx/string.h>

namespace jet {
class Error;
}

struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    wxString m_strSource;
    wxString m_strDescription;
    wxString m_strHelpFile;
    long m_lHelpContext = 0;
};

class CDaoException : public std::exception {
public:
    // Reasons of an exception without an error record (m_nAfxDaoError).
    enum AfxDaoError {
        NO_AFX_DAO_ERROR = 0,
        AFX_DAO_ERROR_MIN = 2000,
        AFX_DAO_ERROR_ENGINE_INITIALIZATION = AFX_DAO_ERROR_MIN,
        AFX_DAO_ERROR_DFX_BIND,
        AFX_DAO_ERROR_OBJECT_NOT_OPEN,
        AFX_DAO_ERROR_MAX = AFX_DAO_ERROR_OBJECT_NOT_OPEN,
    };

    // An exception without an error record.
    explicit CDaoException(int afxDaoError = NO_AFX_DAO_ERROR);
    // An exception with one error record.
    CDaoException(long errorCode, const wxString& description, const wxString& source = "DAO.Database");
    // The error of the data engine as an exception.
    static CDaoException FromJet(const jet::Error& error);

    CDaoException(const CDaoException& other);
    CDaoException& operator=(const CDaoException& other);
    ~CDaoException() override = default;

    // Appends a further error record (the first stays selected).
    void AddError(long errorCode, const wxString& description, const wxString& source = "DAO.Database");

    // The number of error records and the selection of one of them into m_pErrorInfo.
    short GetErrorCount() const { return static_cast<short>(m_errors.size()); }
    void GetErrorInfo(int index);

    // The selected record's description, or the layer's own text without a record.
    wxString GetErrorMessage() const;
    // Shows the error in a message box through the prompt layer; answers the pressed button.
    int ReportError(long style = 0) const;
    // The framework deleted its exceptions here; with by-value exceptions there is nothing to do.
    void Delete() {}

    const char* what() const noexcept override;

    CDaoErrorInfo* m_pErrorInfo = nullptr;
    long m_scode = 0;
    int m_nAfxDaoError = NO_AFX_DAO_ERROR;

private:
    std::vector<CDaoErrorInfo> m_errors;
    int m_selected = -1;
    mutable std::string m_what;
};

// Shorthand of the layer: throws a CDaoException with one record.
[[noreturn]] void ThrowDaoError(long errorCode, const wxString& description);
// Throws the Jet error of the given number with Jet's description of it.
[[noreturn]] void ThrowDaoError(long errorCode);
// Jet's description of an error number the layer raises itself (empty for unknown numbers).
wxString DaoErrorDescription(long errorCode);
