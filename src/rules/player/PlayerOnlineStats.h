#pragma once
// Server storage record of online results (wins, draws, defeats), written by the game server and only read by
// the game.
namespace arvolt {

struct PlayerOnlineStats {
    float wins = 0.0f;
    float draws = 0.0f;
    float defeats = 0.0f;

    bool operator==(const PlayerOnlineStats&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("wins", s.wins);
        v("draws", s.draws);
        v("defeats", s.defeats);
    }
};

}  // namespace arvolt
