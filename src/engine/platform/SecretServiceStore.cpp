#include "engine/platform/SecretServiceStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "base/Log.h"

namespace arvolt {
namespace {

constexpr const char* ATTRIBUTE = "key";

const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.arvolt.Credentials", SECRET_SCHEMA_NONE, {{ATTRIBUTE, SECRET_SCHEMA_ATTRIBUTE_STRING}}, 0, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Without an address libsecret would try to autolaunch a bus, which can block; a console or CI has none.
bool SessionBusConfigured() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// Logs the operation and the service's error text; the text never carries a secret value.
bool Check(GError* error, const char* operation) {
    if (!error) return true;
    Debug::LogError(std::string("Secret Service ") + operation + " failed: " + error->message);
    g_error_free(error);
    return false;
}

struct Probe {
    bool done = false;
    bool answered = false;
};

void ProbeFinished(GObject*, GAsyncResult* result, gpointer data) {
    auto* probe = static_cast<Probe*>(data);
    GError* error = nullptr;
    gchar* value = secret_password_lookup_finish(result, &error);
    probe->answered = error == nullptr;
    if (error) g_error_free(error);
    if (value) secret_password_free(value);
    probe->done = true;
}

}  // namespace

std::unique_ptr<SecretServiceStore> SecretServiceStore::Connect(std::chrono::milliseconds timeout) {
    if (!SessionBusConfigured()) return nullptr;

    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    // Heap-held: should the cancelled call never report back, its late callback still finds live memory.
    auto* probe = new Probe();
    secret_password_lookup(Schema(), cancellable, ProbeFinished, probe, ATTRIBUTE, "arvolt-probe", nullptr);

    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!probe->done && std::chrono::steady_clock::now() < deadline) {
        if (!g_main_context_iteration(context, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!probe->done) {
        g_cancellable_cancel(cancellable);
        auto grace = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!probe->done && std::chrono::steady_clock::now() < grace) g_main_context_iteration(context, FALSE);
    }
    bool done = probe->done;
    bool answered = probe->answered;
    g_main_context_pop_thread_default(context);
    g_object_unref(cancellable);
    if (done) {
        delete probe;
        g_main_context_unref(context);
    }
    if (!answered) return nullptr;
    // GLib ends the whole process when its shared session bus connection closes; losing the desktop's bus
    // must cost the game its credential store at most, not the running match.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
    }
    return std::unique_ptr<SecretServiceStore>(new SecretServiceStore());
}

std::optional<std::string> SecretServiceStore::Get(const std::string& key) {
    GError* error = nullptr;
    gchar* value = secret_password_lookup_sync(Schema(), nullptr, &error, ATTRIBUTE, key.c_str(), nullptr);
    if (!Check(error, "look-up") || !value) return {};
    std::string result(value);
    secret_password_free(value);
    return result;
}

bool SecretServiceStore::Set(const std::string& key, const std::string& value) {
    GError* error = nullptr;
    std::string label = "Arvolt " + key;
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error,
                               ATTRIBUTE, key.c_str(), nullptr);
    return Check(error, "store");
}

bool SecretServiceStore::Delete(const std::string& key) {
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, ATTRIBUTE, key.c_str(), nullptr);
    return Check(error, "delete");
}

bool SecretServiceStore::Clear() {
    GError* error = nullptr;
    // No attributes: every item of the schema.
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    secret_password_clearv_sync(Schema(), attributes, nullptr, &error);
    g_hash_table_unref(attributes);
    return Check(error, "clear");
}

}  // namespace arvolt
