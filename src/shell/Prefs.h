#pragma once
// The stored preferences as the modules reach them: integer, float and text values by key, in the store the app
// installs (the preferences file) or, in tests and before that, in memory.
#include <memory>
#include <string>

#include "engine/platform/PlayerPrefs.h"

namespace arvolt {

class Prefs {
public:
    class Store {
    public:
        virtual ~Store() = default;
        virtual bool HasKey(const std::string& key) const = 0;
        virtual int GetInt(const std::string& key, int defaultValue) const = 0;
        virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
        virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
        virtual void SetInt(const std::string& key, int value) = 0;
        virtual void SetFloat(const std::string& key, float value) = 0;
        virtual void SetString(const std::string& key, const std::string& value) = 0;
        virtual void DeleteKey(const std::string& key) = 0;
        virtual void DeleteAll() = 0;
    };

    // The store over one of the engine's PlayerPrefs: the app hands in the one backed by the preferences file.
    class PlayerPrefsStore : public Store {
    public:
        explicit PlayerPrefsStore(PlayerPrefs& prefs) : prefs(prefs) {}

        bool HasKey(const std::string& key) const override { return prefs.HasKey(key); }
        int GetInt(const std::string& key, int defaultValue) const override { return prefs.GetInt(key, defaultValue); }
        float GetFloat(const std::string& key, float defaultValue) const override {
            return prefs.GetFloat(key, defaultValue);
        }
        std::string GetString(const std::string& key, const std::string& defaultValue) const override {
            return prefs.GetString(key, defaultValue);
        }
        void SetInt(const std::string& key, int value) override { prefs.SetInt(key, value); }
        void SetFloat(const std::string& key, float value) override { prefs.SetFloat(key, value); }
        void SetString(const std::string& key, const std::string& value) override { prefs.SetString(key, value); }
        void DeleteKey(const std::string& key) override { prefs.DeleteKey(key); }
        void DeleteAll() override { prefs.DeleteAll(); }

    private:
        PlayerPrefs& prefs;
    };

private:
    // Held ahead of the store that refers to it, so it exists before that store does.
    struct OwnedPrefs {
        PlayerPrefs prefs;  // the engine's preferences without a file
    };

public:
    // Values kept in memory only: the store of tests and the fallback before the app installs its file store.
    class MemoryStore : private OwnedPrefs, public PlayerPrefsStore {
    public:
        MemoryStore() : PlayerPrefsStore(OwnedPrefs::prefs) {}
    };

    // Installs the store every module uses from now on; none restores a fresh in-memory store.
    static void SetStore(std::unique_ptr<Store> store);

    static bool HasKey(const std::string& key) { return Current().HasKey(key); }
    static int GetInt(const std::string& key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static float GetFloat(const std::string& key, float defaultValue = 0) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Current().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Current().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Current().SetString(key, value); }
    static void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }

private:
    static Store& Current();
};

}  // namespace arvolt
