#include "data/users/UserLogin.h"

#include "core/app/AppCore.h"
#include "data/users/SectorCipher.h"

#include <wx/filename.h>

bool RightLetterGranted(const std::string& rightsText, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < rightsText.size() &&
           rightsText[position] == 'Y';
}

bool CheckLogin(CUserStore& store, const wxString& name, const wxString& password, CUserRecord& user) {
    CUserRecord found;
    std::int64_t id = -1;
    const bool known = store.FindUserByNameWithRights(name, &found.hash, &found.rightsText, &found.root, &id);
    if (!known) {
        // The same work as for a known name, with a hash that no password matches.
        static const PasswordHashBytes decoy = HashPassword(wxString());
        PasswordHashBytes unmatched = decoy;
        if (!unmatched.empty())
            unmatched.back() ^= 1;
        VerifyPassword(unmatched, password);
        return false;
    }
    if (!VerifyPassword(found.hash, password))
        return false;
    found.name = name;
    user = found;
    return true;
}

void ApplyLogin(CAppCore& app, const CUserRecord& user) {
    const auto letter = [&user](int position) { return RightLetterGranted(user.rightsText, position); };
    // Letters 0 to 10 are rights 1 to 11: delete, beneficiaries, edit, dispose, check-in,
    // check-out, add, import and restore, audit, backup, reports.
    app.SetCurrentUser(
        user.name, user.root, /*add*/ letter(6), /*delete*/ letter(0), /*viewBeneficiaries*/ letter(1),
        /*edit*/ letter(2), /*checkIn*/ letter(4), /*checkOut*/ letter(5), /*dispose*/ letter(3),
        /*audit*/ letter(8), /*importOrRestore*/ letter(7), /*reports*/ letter(10),
        /*backup*/ letter(9));
    app.SetLoginActive(true);
    app.SetUseStoredRights(true);
    app.SetUserManagementEnabled(user.root);
}

StoreProblem FindStoreProblem() {
    // A temporary store (no file name) is the one of this run, readable while it is open.
    const wxString& file = GetStoreFileName();
    if (!file.empty()) {
        // Checked before the store is opened, which would make the file and the key.
        if (!wxFileName::FileExists(file))
            return StoreProblem::Missing;
        if (wxFileName::GetSize(file) == 0)
            return StoreProblem::Empty;
        if (!SectorCipherKeyStored())
            return StoreProblem::KeyMissing;
    } else if (!IsUserStoreOpen()) {
        return StoreProblem::Missing;
    }
    CUserStore& store = GetUserStore();
    if (!store.IsReadable())
        return StoreProblem::Unreadable;
    return store.GetCount() > 0 ? StoreProblem::None : StoreProblem::NoAccounts;
}

void UpdateUserAccountsMark(AppSettings& settings, CUserStore& store) {
    const bool accounts = store.GetCount() > 0;
    if (accounts != settings.HasUserAccountsMark())
        settings.SetUserAccountsMark(accounts);
}
