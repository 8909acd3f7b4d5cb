#pragma once
// The user store of the login feature as start-up and shut-down call it: the encrypting file
// layer first of all, the login once the settings are read, the store's close at the end. The
// login windows implement it (windows/users/UserCommands.h); without it no one logs in and every
// user has every right.
class IUserStoreSetup {
public:
    virtual ~IUserStoreSetup() = default;
    // Puts the sector-encrypting file layer of the login store in place (first thing at start-up).
    virtual void InstallSectorEncryption() = 0;
    // The login of the run, once the settings are read; false ends start-up.
    virtual bool LogIn() { return true; }
    // Closes the user store (shut-down).
    virtual void Close() {}
};
