/*
 * Keeps named secrets in a map in memory and rewrites the whole encrypted file after a change. The
 * constructor loads and decrypts; Set, Delete and Clear alter the map first and then call Persist,
 * which encrypts it and replaces the file. LoadKey supplies the key in both directions, but only
 * writing may create one. The serialised text is wiped once it has been used.
 */
#include "engine/platform/EncryptedFileStore.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "base/Log.h"

namespace arvolt {
namespace {

// Opens the file; the nonce follows, then secretbox's output, which is the authentication tag and
// the ciphertext. Load and Persist must agree on this order.
constexpr std::string_view MAGIC = "ARVC1";
constexpr unsigned SECRET_MODE = 0600;

void Wipe(std::string& text) {
    // The compiler may drop a plain memset of memory that is not read again, but not
    // sodium_memzero. It must run before clear, which only sets the length to zero.
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

}  // namespace

EncryptedFileStore::EncryptedFileStore(std::filesystem::path folderPath) : folder(std::move(folderPath)) {
    if (sodium_init() < 0) {
        Fail("Credential store unavailable: libsodium failed to initialise");
        return;
    }
    Load();
}

EncryptedFileStore::~EncryptedFileStore() {
    Wipe(key);
    for (auto& [name, value] : values) Wipe(value);
}

void EncryptedFileStore::Fail(std::string message) {
    lastError = std::move(message);
    Debug::LogError(lastError);
}

bool EncryptedFileStore::LoadKey(bool create) {
    if (key.size() == crypto_secretbox_KEYBYTES) return true;
    std::error_code ec;
    if (std::filesystem::exists(KeyFile(), ec)) {
        std::string bytes;
        AtomicFile::Status status = AtomicFile::Read(KeyFile(), bytes);
        if (status.ok && bytes.size() == crypto_secretbox_KEYBYTES) {
            key = std::move(bytes);
            return true;
        }
        Wipe(bytes);
        if (!create) return false;
        // Nothing encrypted under a damaged key can be read again; keep it for inspection and start a new one.
        AtomicFile::MoveAside(KeyFile());
    }
    // Load passes false: a fresh key could not open the existing data, so making one there would
    // serve nothing.
    if (!create) return false;
    std::string fresh(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(fresh.data(), fresh.size());
    // The key reaches the disk before it is used; otherwise data could be encrypted under a key
    // that is lost when the game ends.
    AtomicFile::Status status = AtomicFile::Write(KeyFile(), fresh, SECRET_MODE);
    if (!status.ok) {
        Wipe(fresh);
        Fail("Credential key not stored: " + status.error);
        return false;
    }
    key = std::move(fresh);
    return true;
}

void EncryptedFileStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(DataFile(), ec)) return;
    std::string bytes;
    AtomicFile::Status status = AtomicFile::Read(DataFile(), bytes);
    if (!status.ok) {
        Fail("Credentials not readable: " + status.error);
        return;
    }
    std::string problem;
    std::string plain;
    const std::size_t header = MAGIC.size() + crypto_secretbox_NONCEBYTES;
    if (!LoadKey(false)) {
        problem = "its key file " + KeyFile().string() + " is missing or unusable";
    } else if (bytes.size() < header + crypto_secretbox_MACBYTES || bytes.compare(0, MAGIC.size(), MAGIC) != 0) {
        problem = "it is not a credentials file";
    } else {
        const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data() + MAGIC.size());
        const auto* cipher = reinterpret_cast<const unsigned char*>(bytes.data() + header);
        std::size_t cipherSize = bytes.size() - header;
        // The tag takes 16 bytes of the input, the rest is text. With a 5-byte mark and a 24-byte
        // nonce the header is 29 bytes, so a 47-byte file leaves 18 bytes of input and 2 of text,
        // as for "{}". The size test above keeps this subtraction from wrapping.
        plain.assign(cipherSize - crypto_secretbox_MACBYTES, '\0');
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher, cipherSize, nonce,
                                       reinterpret_cast<const unsigned char*>(key.data())) != 0) {
            problem = "it failed its integrity check (changed or damaged)";
        } else {
            // With exceptions turned off, a parse failure gives a discarded value, which is not an
            // object and so takes the malformed branch.
            nlohmann::json root = nlohmann::json::parse(plain, nullptr, false);
            if (!root.is_object()) {
                problem = "its content is malformed";
            } else {
                for (const auto& [name, value] : root.items()) {
                    if (value.is_string()) values[name] = value.get<std::string>();
                }
            }
            // The parsed copy holds the secrets in clear as well.
            for (auto& item : root.items()) {
                if (item.value().is_string()) Wipe(item.value().get_ref<std::string&>());
            }
        }
    }
    Wipe(plain);
    if (problem.empty()) return;
    // Moving the refused file first lets the message name its new place, and keeps the next
    // Persist from overwriting it.
    std::filesystem::path aside = AtomicFile::MoveAside(DataFile());
    Fail("Stored credentials in " + DataFile().string() + " were refused because " + problem + "; moved to " +
         aside.string() + ", starting signed out");
}

bool EncryptedFileStore::Persist() {
    // An empty store is kept as no data file, which Load reads back as empty; the key file stays.
    if (values.empty()) {
        std::error_code ec;
        std::filesystem::remove(DataFile(), ec);
        return true;
    }
    if (!LoadKey(true)) return false;
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [name, value] : values) root[name] = value;
    std::string plain = root.dump();
    for (auto& item : root.items()) Wipe(item.value().get_ref<std::string&>());

    std::string file(MAGIC.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    file.replace(0, MAGIC.size(), MAGIC);
    auto* nonce = reinterpret_cast<unsigned char*>(file.data() + MAGIC.size());
    // A nonce must not repeat under one key. At 24 bytes a random one is long enough for that, so
    // no counter has to be stored.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, reinterpret_cast<const unsigned char*>(key.data()));
    Wipe(plain);
    AtomicFile::Status status = AtomicFile::Write(DataFile(), file, SECRET_MODE);
    if (!status.ok) {
        Fail("Credentials not stored: " + status.error);
        return false;
    }
    lastError.clear();
    return true;
}

std::vector<std::string> EncryptedFileStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [name, value] : values) keys.push_back(name);
    return keys;
}

std::optional<std::string> EncryptedFileStore::Get(const std::string& name) {
    auto it = values.find(name);
    if (it == values.end()) return {};
    return it->second;
}

bool EncryptedFileStore::Set(const std::string& name, const std::string& value) {
    std::string& slot = values[name];
    // Wiped before the assignment, since a longer value may move the string to a new buffer and
    // free the old one with the secret still in it. If Persist fails, the map keeps the new value.
    Wipe(slot);
    slot = value;
    return Persist();
}

bool EncryptedFileStore::Delete(const std::string& name) {
    auto it = values.find(name);
    if (it == values.end()) return true;
    Wipe(it->second);
    values.erase(it);
    return Persist();
}

bool EncryptedFileStore::Clear() {
    for (auto& [name, value] : values) Wipe(value);
    values.clear();
    return Persist();
}

}  // namespace arvolt
