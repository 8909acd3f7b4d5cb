#include "platform/secrets/SecretService.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <gio/gio.h>
#include <libsecret/secret.h>

namespace secrets::service {

namespace {

const char kServiceName[] = "org.freedesktop.secrets";

const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        SecretSchema made;
        std::memset(&made, 0, sizeof made);
        made.name = "app.stowly.stowly.Secret";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0].name = "name";
        made.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return made;
    }();
    return &schema;
}

// Frees a GError at the end of a scope.
struct Error {
    GError* error = nullptr;
    ~Error() {
        if (error)
            g_error_free(error);
    }
};

} // namespace

bool IsRunning() {
    // Only a session that names its bus: the program never starts a bus of its own.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address)
        return false;
    Error error;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error.error);
    if (!bus)
        return false;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
        g_variant_new("(s)", kServiceName), G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        &error.error);
    g_object_unref(bus);
    if (!reply)
        return false;
    const gchar* owner = nullptr;
    g_variant_get(reply, "(&s)", &owner);
    // A service that was started again since the last call knows nothing of the session that
    // libsecret opened with the one before: that is dropped, and opened anew at the next call.
    static std::string lastOwner;
    if (!lastOwner.empty() && lastOwner != owner)
        secret_service_disconnect();
    lastOwner = owner;
    g_variant_unref(reply);
    return true;
}

Lookup Load(const std::string& name, std::string& value) {
    Error error;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error.error);
    if (!service)
        return Lookup::Failed;
    // Locked items are asked for too, and unlocked (the desktop prompts for the keyring's
    // password): a secret whose keyring stays locked is not missing, and a caller that took it
    // for missing would make a new one in its place.
    GHashTable* attributes = secret_attributes_build(Schema(), "name", name.c_str(), nullptr);
    GList* items = secret_service_search_sync(
        service, Schema(), attributes,
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
        nullptr, &error.error);
    g_hash_table_unref(attributes);
    Lookup result = error.error ? Lookup::Failed : Lookup::Missing;
    for (GList* at = items; at && result != Lookup::Found; at = at->next) {
        SecretItem* item = SECRET_ITEM(at->data);
        SecretValue* secret = secret_item_get_locked(item) ? nullptr : secret_item_get_secret(item);
        if (!secret) {
            result = Lookup::Failed; // still locked: the prompt was dismissed or could not be shown
            continue;
        }
        gsize length = 0;
        const gchar* bytes = secret_value_get(secret, &length);
        value.assign(bytes, length);
        secret_value_unref(secret);
        result = Lookup::Found;
    }
    g_list_free_full(items, g_object_unref);
    g_object_unref(service);
    return result;
}

bool Store(const std::string& name, const std::string& value) {
    SecretValue* secret = secret_value_new(value.data(), static_cast<gssize>(value.size()), "application/octet-stream");
    const std::string label = "Stowly: " + name;
    Error error;
    const gboolean stored = secret_password_store_binary_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret,
                                                              nullptr, &error.error, "name", name.c_str(), nullptr);
    secret_value_unref(secret);
    return stored && !error.error;
}

bool Remove(const std::string& name) {
    Error error;
    secret_password_clear_sync(Schema(), nullptr, &error.error, "name", name.c_str(), nullptr);
    return !error.error;
}

} // namespace secrets::service
