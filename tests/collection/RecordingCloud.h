#pragma once
// An online client with an account that keeps every save handed to it, so a test can tell which save call a change
// of the bag made: the collections of the last save, in order.
#include <string>
#include <vector>

#include "online/IProfileCloud.h"

namespace arvolt::test {

class RecordingCloud : public IProfileCloud {
public:
    std::vector<std::vector<StorageObject>> saves;

    bool IsSignedIn() const override { return false; }
    bool HasAccount() const override { return true; }
    void ReadUserCollections(std::vector<std::string>, ReadDone done) override { done(std::vector<StorageObject>{}, ""); }
    void SaveUserCollections(std::vector<StorageObject> objects) override { saves.push_back(std::move(objects)); }
    CallbackList<>& OnAuthSuccess() override { return authSuccess; }
    CallbackList<>& OnNewRegistration() override { return newRegistration; }

    // The collections of the last save, or nothing when there was none.
    std::vector<std::string> LastSave() const {
        std::vector<std::string> names;
        if (!saves.empty())
            for (const StorageObject& object : saves.back()) names.push_back(object.collection);
        return names;
    }

    CallbackList<> authSuccess;
    CallbackList<> newRegistration;
};

}  // namespace arvolt::test
