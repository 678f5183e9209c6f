#pragma once
// The stored preferences as the modules reach them: integer, float and text values by key. Backed by a store
// that the start-up code (the app, or a test with an in-memory store) installs; without one, values live in
// memory for the run.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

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

    // Values kept in memory only: the store of tests and the fallback before the app installs its own.
    class MemoryStore : public Store {
    public:
        bool HasKey(const std::string& key) const override { return values.contains(key); }
        int GetInt(const std::string& key, int defaultValue) const override;
        float GetFloat(const std::string& key, float defaultValue) const override;
        std::string GetString(const std::string& key, const std::string& defaultValue) const override;
        void SetInt(const std::string& key, int value) override { values[key] = value; }
        void SetFloat(const std::string& key, float value) override { values[key] = value; }
        void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
        void DeleteKey(const std::string& key) override { values.erase(key); }
        void DeleteAll() override { values.clear(); }

    private:
        std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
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
