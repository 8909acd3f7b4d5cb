/*
 * Turns DAO connect texts into plain passwords and hands the maintenance work to the jet
 * functions, whose errors leave as CDaoException.
 */
#include "platform/dao/DaoWorkspace.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/EngineErrors.h"

wxString CDaoWorkspace::PasswordOfConnect(const wxString& connect, bool* present) {
    const wxString upper = connect.Upper();
    size_t at = 0;
    while ((at = upper.find("PWD=", at)) != wxString::npos) {
        // A match counts only at the start or after ";", so in ";XPWD=a;pwd=b;c" the first is
        // passed over and the second gives "b;c". The search runs on the upper-case copy, but the
        // password is cut from the original to keep its case.
        if (at == 0 || upper[at - 1] == ';') {
            if (present)
                *present = true;
            return connect.Mid(at + 4);
        }
        at += 4;
    }
    if (present)
        *present = false;
    return wxString();
}

void CDaoWorkspace::CompactDatabase(const wxString& srcName, const wxString& destName, const wxString& locale,
                                    int /*options*/, const wxString& password) {
    const wxString sourcePassword = PasswordOfConnect(password);
    bool newPasswordGiven = false;
    // The flag tells ";PWD=" (an empty new password, which removes the old one) from a locale
    // without PWD, which keeps the source's.
    const wxString newPassword = PasswordOfConnect(locale, &newPasswordGiven);
    dao::WithDaoErrors([&] {
        jet::CompactFile(srcName, destName, sourcePassword, newPasswordGiven ? newPassword : sourcePassword);
    });
}

CDaoRepairReport CDaoWorkspace::RepairDatabase(const wxString& name, const wxString& connect) {
    return dao::WithDaoErrors([&] { return jet::RepairFile(name, PasswordOfConnect(connect)); });
}
