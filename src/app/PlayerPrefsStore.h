/*
 * Passes each call of the shell's store interface straight to one PlayerPrefs object, with no
 * cache or key mapping of its own, so both sides work on the same values.
 */
#pragma once
// Hands the preferences file to the modules: the shell's preference store backed by the engine's PlayerPrefs.
#include <memory>

#include "engine/platform/PlayerPrefs.h"
#include "shell/Prefs.h"

namespace arvolt {

class PlayerPrefsStore : public Prefs::Store {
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
    // The setters do not call Save; main.cpp does that, about once a second in play and once more
    // at the end.
    void SetInt(const std::string& key, int value) override { prefs.SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { prefs.SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override { prefs.SetString(key, value); }
    void DeleteKey(const std::string& key) override { prefs.DeleteKey(key); }
    void DeleteAll() override { prefs.DeleteAll(); }

private:
    // Not owned, so it must outlive this store; main.cpp clears the store before its PlayerPrefs
    // goes out of scope.
    PlayerPrefs& prefs;
};

}  // namespace arvolt
