#include "server/RankIndex.h"

#include <cstdint>

namespace scores {

void RankIndex::Put(const std::string& device, const std::string& name, int32_t score,
                    int32_t avatar) {
    auto held = bestByDevice_.find(device);
    if (held != bestByDevice_.end()) {
        if (held->second == score) {
            tree_.find(Key{score, device})->second = Shown{name, avatar};
            return;
        }
        tree_.erase(Key{held->second, device});
        held->second = score;
    } else {
        bestByDevice_.emplace(device, score);
    }
    tree_.insert({Key{score, device}, Shown{name, avatar}});
}

int32_t RankIndex::BestOf(const std::string& device) const {
    auto held = bestByDevice_.find(device);
    return held == bestByDevice_.end() ? -1 : held->second;
}

bool RankIndex::Holds(const std::string& device, const std::string& name, int32_t score,
                      int32_t avatar) const {
    const auto held = bestByDevice_.find(device);
    if (held == bestByDevice_.end() || held->second != score) {
        return false;
    }
    const auto row = tree_.find(Key{score, device});
    return row->second.name == name && row->second.avatar == avatar;
}

int32_t RankIndex::RankOf(int32_t score) const {
    // Device ids are never empty, so {score + 1, ""} sorts after every row scoring more than
    // `score` and before every other: its order is the count of higher scores.
    return static_cast<int32_t>(tree_.order_of_key(Key{score + 1, ""})) + 1;
}

std::vector<Entry> RankIndex::Rows(std::size_t first, std::size_t last, std::size_t skip) const {
    std::vector<Entry> rows;
    if (first > last || first >= tree_.size()) {
        return rows;
    }
    // Walking in table order, a row scoring less than the row before it is ranked by its place
    // (everyone before it scores more); a tie takes the rank before. Only the first row of the
    // walk needs a lookup, so a window costs O(log n + rows).
    auto row = tree_.find_by_order(first);
    int32_t rank = RankOf(row->first.score);
    int32_t previousScore = row->first.score;
    for (std::size_t at = first; at <= last && row != tree_.end(); ++at, ++row) {
        if (row->first.score != previousScore) {
            rank = static_cast<int32_t>(at + 1);
            previousScore = row->first.score;
        }
        if (at != skip) {
            rows.push_back(Entry{row->second.name, row->first.score, row->second.avatar, rank,
                                 static_cast<int32_t>(at + 1)});
        }
    }
    return rows;
}

Standing RankIndex::StandingOf(const std::string& device, int32_t around) const {
    const Key own{bestByDevice_.at(device), device};
    const std::size_t index = tree_.order_of_key(own);
    const auto reach = static_cast<std::size_t>(around);
    Standing standing{own.score, RankOf(own.score), tree_.find(own)->second.avatar, {}, {}};
    standing.neighbours = Rows(index > reach ? index - reach : 0, index + reach, index);
    if (reach > 0) {
        standing.leaders = Rows(0, reach - 1, SIZE_MAX);
    }
    return standing;
}

}  // namespace scores
