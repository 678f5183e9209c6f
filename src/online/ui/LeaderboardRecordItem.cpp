#include "online/ui/LeaderboardRecordItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/ui/OnlineRecords.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {
constexpr float RANK_WIDTH = 120;
constexpr float SCORE_WIDTH = 160;
constexpr const char* ROW_PICTURES[] = {"friend_row_1", "friend_row_2", "friend_row_3"};
}  // namespace

LeaderboardRecordItem& LeaderboardRecordItem::Build(GameObject& content, int index) {
    const Theme& theme = Theme::Standard();
    GameObject& row = layout::Child(content, "Record" + std::to_string(index), layout::Full().Top(ROW_HEIGHT));
    auto& item = row.AddComponent<LeaderboardRecordItem>();
    item.background = &widgets::Sliced(row, {ROW_PICTURES[index % 3], 24});
    item.background->raycastTarget = false;
    const auto columns = layout::Columns(layout::Full().Inset(layout::Insets::Symmetric(theme.margin, 4)),
                                         {RANK_WIDTH, layout::Fill, SCORE_WIDTH}, theme.smallGap);
    // The rows are dark pictures: light text on them.
    TextStyle number = theme.label;
    number.color = theme.colors.light;
    number.alignment = Text::Alignment::CENTER;
    number.bold = true;
    number.size = theme.label.size * 0.8f;
    number.minSize = theme.label.minSize * 0.7f;
    TextStyle name = theme.label;
    name.color = theme.colors.light;
    name.size = theme.label.size * 0.85f;
    name.wrap = false;
    item.rank = &widgets::Caption(row, "Rank", columns[0], number);
    item.username = &widgets::Caption(row, "Username", columns[1], name);
    item.score = &widgets::Caption(row, "Score", columns[2], number);
    row.SetActive(false);
    return item;
}

void LeaderboardRecordItem::Init(const std::optional<IOnlineAccount::LeaderboardRecord>& record, bool own) {
    if (!record) {
        gameObject().SetActive(false);
        return;
    }
    rank->text = OnlineRecords::GetValue(record->rank);
    username->text = record->username.value_or("???");
    score->text = OnlineRecords::GetValue(record->score);
    const Theme& theme = Theme::Standard();
    username->color = own ? theme.colors.bonus : theme.colors.light;
    username->bold = own;
    gameObject().SetActive(true);
}

}  // namespace arvolt
