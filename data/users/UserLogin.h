#pragma once
// The login against the user store: the check of a typed name and password, and the rights of
// the user who logged in, handed to the application object.
//
// Letter k of a user's rights text (the right box at position k of the user editor) stands for
// right k + 1 of the application object; the root flag stands for right 0, the administrator.
#include "data/users/UserStore.h"

class AppSettings;
class CAppCore;

// The right box positions of the user editor, in letter order.
constexpr int kRightLetterCount = 11;

// Whether letter `position` of `rightsText` grants its right ("Y"; a missing letter refuses).
bool RightLetterGranted(const std::string& rightsText, int position);

// The user named `name` when `password` is that user's password; false for an unknown name, a
// wrong password or a user without one. Both cases cost the same derivation, so the answer's
// time does not tell a known name from an unknown one.
bool CheckLogin(CUserStore& store, const wxString& name, const wxString& password, CUserRecord& user);

// Makes `user` the current user of the run and switches the login on: the rights from the
// stored letters and the root flag, the user editor showing stored rights, user management for
// a root user only.
void ApplyLogin(CAppCore& app, const CUserRecord& user);

// Once accounts exist (the settings' mark), the login needs them: what keeps the process-wide
// store's accounts from being read. Asking makes no store file and no key.
enum class StoreProblem {
    None,       // the file holds accounts that its key reads
    Missing,    // no store file
    Empty,      // a store file of no bytes
    KeyMissing, // the secrets hold no key for the store
    Unreadable, // damaged, or written with another key
    NoAccounts, // readable, but without a single account
};
StoreProblem FindStoreProblem();

// Brings the settings' mark that accounts exist in step with the store after an account was
// added or deleted: set while the store holds one, cleared once the last is gone.
void UpdateUserAccountsMark(AppSettings& settings, CUserStore& store);
