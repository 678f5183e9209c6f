#pragma once
// What the profile module needs of the online client: sign-in state, reading and writing the storage collections
// the profile is cut into, and the two sign-in events after which the profile is reloaded or sent.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"

namespace arvolt {

class IProfileCloud {
public:
    static constexpr std::string_view USER_MONEY = "users.money";
    static constexpr std::string_view USER_UPGRADES = "users.upgrades";
    static constexpr std::string_view USER_SELLS = "users.sells";
    static constexpr std::string_view USER_CARD_BOUGHTS = "users.card.boughts";
    static constexpr std::string_view USER_METADATA = "users.metadata";
    static constexpr std::string_view USER_DECKS = "users.decks";
    static constexpr std::string_view USER_CARDS = "users.cards";
    static constexpr std::string_view USER_CARDS_SEEN = "users.cards.seen";
    static constexpr std::string_view USER_QUESTS = "users.quests";
    static constexpr std::string_view USER_PUZZLES = "users.puzzles";

    struct StorageObject {
        std::string collection;
        std::string value;  // the record's JSON text
        bool operator==(const StorageObject&) const = default;
    };
    // The objects found, or none with the error when the read failed. Runs on the main thread.
    using ReadDone = std::function<void(std::optional<std::vector<StorageObject>> objects, std::string error)>;

    virtual ~IProfileCloud() = default;

    virtual bool IsSignedIn() const = 0;
    virtual bool HasAccount() const = 0;
    // The signed-in user's objects in the named collections; done is called exactly once.
    virtual void ReadUserCollections(std::vector<std::string> collections, ReadDone done) = 0;
    // Started and not waited for; the client reports its own failures.
    virtual void SaveUserCollections(std::vector<StorageObject> objects) = 0;

    virtual CallbackList<>& OnAuthSuccess() = 0;
    virtual CallbackList<>& OnNewRegistration() = 0;
};

}  // namespace arvolt
