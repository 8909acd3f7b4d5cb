#pragma once
// SecretService: the desktop's keeper of secrets (GNOME Keyring, KWallet and the others that
// speak the freedesktop Secret Service over the session's D-Bus), reached through libsecret.
// Each secret is one item of the default collection, found by the attribute "name" of the
// program's own schema. Only a service that runs already is used: none is started for the
// program, so that a session without one keeps its secrets in the file (platform/secrets).
#include <string>

namespace secrets::service {

// Whether the session's bus has a running secret service.
bool IsRunning();

enum class Lookup { Found, Missing, Failed };

// The secret `name`; Failed when the service could not answer (gone, or the secret's keyring
// locked and left locked at the desktop's unlock prompt). The call waits for the user's answer to
// that prompt.
Lookup Load(const std::string& name, std::string& value);
// Keeps `value` under `name`, replacing an earlier one; false when the service refused.
bool Store(const std::string& name, const std::string& value);
// Removes the secret `name`; true when the service holds none under it afterwards.
bool Remove(const std::string& name);

} // namespace secrets::service
