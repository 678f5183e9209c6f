/*
 * Answers page requests for the rank boards and stores the scores the server computed. Both
 * listings check the board and the limit first, then turn rows from storage into JSON, numbering
 * them from the page's offset. List moves by cursors that carry just an offset, while
 * ListAroundOwner works the offset out from the owner's rank. ScoreOf and SetScore take the board
 * id as it is, without that check.
 */
#include "server/leaderboard/LeaderboardManager.h"

#include "server/core/ApiError.h"
#include "server/core/Cursor.h"
#include "server/core/Encoding.h"
#include "server/leaderboard/EloRating.h"
#include "server/storage/WireJson.h"

namespace arvolt {
namespace {

void CheckLimit(int limit) {
    if (limit < 1 || limit > 100)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid limit - limit must be between 1 and 100.");
}

std::string OffsetCursor(int offset) {
    return Cursor::Encode({{"offset", offset}});
}

}  // namespace

const LeaderboardManager::Rank* LeaderboardManager::FindRank(std::string_view id) {
    for (const auto& rank : RANKS)
        if (rank.id == id) return &rank;
    return nullptr;
}

void LeaderboardManager::CheckBoard(const std::string& leaderboardId) const {
    if (!FindRank(leaderboardId)) throw ApiError(ApiError::NOT_FOUND, "Leaderboard not found.");
}

nlohmann::ordered_json LeaderboardManager::List(const std::string& leaderboardId, int limit, const std::string& cursor,
                                                const std::vector<std::string>& ownerIds) {
    CheckBoard(leaderboardId);
    CheckLimit(limit);
    int offset = 0;
    if (!cursor.empty()) {
        // A cursor that can't be decoded becomes an empty object, whose missing "offset" reads as
        // null, so it fails the same test as a bad offset.
        auto fields = Cursor::Decode(cursor).value_or(nlohmann::json::object());
        if (!fields["offset"].is_number_integer() || fields["offset"].get<int>() < 0)
            throw ApiError(ApiError::INVALID_ARGUMENT, "Cursor is invalid or expired.");
        offset = fields["offset"].get<int>();
    }
    // One row more than asked for shows whether a next page exists. With limit 10 and offset 20 it
    // asks for 11 rows and returns ranks 21 to 30; if the 11th came, next_cursor holds offset 30,
    // and prev_cursor holds 10.
    const auto entries = storage.ListRecords(leaderboardId, offset, limit + 1);
    nlohmann::ordered_json response = nlohmann::ordered_json::object();
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(limit); ++i)
        response["records"].push_back(WireJson::Record(entries[i], offset + static_cast<int>(i) + 1));
    // Owners without a record are left out, and the rank is the one on the whole board, not on
    // this page.
    for (const auto& owner : ownerIds)
        if (const auto entry = storage.GetRecord(leaderboardId, owner))
            response["owner_records"].push_back(WireJson::Record(*entry, storage.RankOf(leaderboardId, owner)));
    if (entries.size() > static_cast<size_t>(limit)) response["next_cursor"] = OffsetCursor(offset + limit);
    if (offset > 0 && !entries.empty()) response["prev_cursor"] = OffsetCursor(std::max(0, offset - limit));
    return response;
}

nlohmann::ordered_json LeaderboardManager::ListAroundOwner(const std::string& leaderboardId, const std::string& ownerId,
                                                           int limit) {
    CheckBoard(leaderboardId);
    CheckLimit(limit);
    if (!Encoding::IsUuid(ownerId)) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid owner ID provided.");
    nlohmann::ordered_json response = nlohmann::ordered_json::object();
    const int rank = storage.RankOf(leaderboardId, ownerId);
    if (rank == 0) return response;
    // The owner in the middle of the page, the page moved inward at either end of the board.
    const int count = storage.CountRecords(leaderboardId);
    // With limit 5 and rank 10 the offset is 9 - 2 = 7, which gives ranks 8 to 12. On a board of
    // 11 the next line lowers it to 6, giving ranks 7 to 11; the outer max there keeps it at 0
    // when the board is shorter than the page.
    int offset = std::max(0, rank - 1 - (limit - 1) / 2);
    offset = std::max(0, std::min(offset, count - limit));
    const auto entries = storage.ListRecords(leaderboardId, offset, limit);
    for (size_t i = 0; i < entries.size(); ++i)
        response["records"].push_back(WireJson::Record(entries[i], offset + static_cast<int>(i) + 1));
    return response;
}

int64_t LeaderboardManager::ScoreOf(const std::string& leaderboardId, const std::string& ownerId) {
    const auto entry = storage.GetRecord(leaderboardId, ownerId);
    return entry ? entry->score : EloRating::START;
}

void LeaderboardManager::SetScore(const std::string& leaderboardId, const std::string& ownerId, int64_t score) {
    const int64_t now = Encoding::NowSeconds();
    auto entry = storage.GetRecord(leaderboardId, ownerId);
    const auto user = storage.FindUser(StorageBackend::UserField::ID, ownerId);
    if (!entry) entry = LeaderboardEntry{leaderboardId, ownerId, "", 0, 0, 0, "{}", now, now};
    // The name is copied again at each write, so a renamed player shows the new one after their
    // next result.
    entry->username = user ? user->username : "";
    entry->score = score;
    entry->numScore += 1;
    entry->updateTime = now;
    storage.PutRecord(*entry);
}

}  // namespace arvolt
