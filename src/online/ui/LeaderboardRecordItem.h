#pragma once
// One row of the leaderboard list: rank, player and score, long numbers over two lines. Rows are reused across
// tabs; a row without a record hides.
#include <optional>

#include "engine/core/Component.h"
#include "online/IOnlineAccount.h"

namespace arvolt {

class GameObject;
class Image;
class Text;

class LeaderboardRecordItem : public Component {
public:
    static constexpr float ROW_HEIGHT = 84;

    Text* rank = nullptr;
    Text* username = nullptr;
    Text* score = nullptr;
    Image* background = nullptr;

    // A new hidden row at the end of the list's content.
    static LeaderboardRecordItem& Build(GameObject& content, int index);

    void Init(const std::optional<IOnlineAccount::LeaderboardRecord>& record, bool own);
};

}  // namespace arvolt
