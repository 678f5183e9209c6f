#pragma once
// What an online match needs from the rest of the server, handed over in one piece.
#include <boost/asio/any_io_executor.hpp>

namespace arvolt {

class SessionRegistry;
class StorageBackend;
class StorageManager;
class LeaderboardManager;
class CardCatalogue;
class MatchManager;
class MatchClock;
struct ServerConfig;

struct MatchServices {
    boost::asio::any_io_executor executor;
    SessionRegistry& sessions;
    StorageBackend& storage;
    StorageManager& storageManager;
    LeaderboardManager& leaderboards;
    const CardCatalogue& catalogue;
    const ServerConfig& config;
    MatchClock& clock;
    MatchManager* matches = nullptr;  // set once the match manager exists
};

}  // namespace arvolt
