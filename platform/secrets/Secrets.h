#pragma once
// The program's secrets (keys and passwords that the program itself keeps): never in a log, a
// message or a file that another user can read. Where the session runs a secret service (GNOME
// Keyring, KWallet; platform/secrets/SecretService.h) they are kept there; otherwise they live
// in one file of mode 0600 in a folder of mode 0700 under $XDG_CONFIG_HOME ("stowly/secrets").
// STOWLY_SECRETS_FILE names another file, which is then the one place (the tests point it into
// their temporary folder). Only this layer reads the file.
//
// Moving between the two loses nothing: once a service runs, every secret of the file moves
// into it at the next call, each leaving the file only after the service gave it back as it
// was (the file goes when it is empty). A session without the service keeps what it stores in
// the file, and that moves into the service when the service is back, over the older value.
//
// The file holds one secret a line: its name, a tab and its bytes as hexadecimal digits. It is
// replaced whole, through a temporary file renamed over it, so that a crash leaves the old file
// or the new one.
#include <string>

namespace secrets {

// The file the secrets are kept in where no secret service runs.
std::string SecretsFilePath();
// Where the secrets are kept now, for a message: the secret service, or the file's path.
std::string SecretsPlace();

// The bytes of the secret `name`; false when none is kept under that name (or the file cannot
// be read).
bool LoadSecret(const std::string& name, std::string& value);

// Keeps `value` under `name`, replacing an earlier one; false when the file could not be
// written (the secrets kept before stay as they were).
bool StoreSecret(const std::string& name, const std::string& value);

// Removes the secret `name`; true when none is kept under it afterwards.
bool RemoveSecret(const std::string& name);

} // namespace secrets
