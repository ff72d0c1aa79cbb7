#include "server/RankIndex.h"

#include <algorithm>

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

int32_t RankIndex::RankOf(int32_t score) const {
    // Device ids are never empty, so {score + 1, ""} sorts after every row scoring more than
    // `score` and before every other: its order is the count of higher scores.
    return static_cast<int32_t>(tree_.order_of_key(Key{score + 1, ""})) + 1;
}

Entry RankIndex::EntryAt(Tree::const_iterator row, std::size_t index) const {
    return Entry{row->second.name, row->first.score, row->second.avatar, RankOf(row->first.score),
                 static_cast<int32_t>(index + 1)};
}

Standing RankIndex::StandingOf(const std::string& device, int32_t around) const {
    const Key own{bestByDevice_.at(device), device};
    const auto self = tree_.find(own);
    const std::size_t index = tree_.order_of_key(own);
    const auto reach = static_cast<std::size_t>(around);

    Standing standing{own.score, RankOf(own.score), self->second.avatar, {}, {}};
    const std::size_t first = index > reach ? index - reach : 0;
    const std::size_t last = std::min(index + reach, tree_.size() - 1);
    auto row = tree_.find_by_order(first);
    for (std::size_t at = first; at <= last; ++at, ++row) {
        if (at != index) {
            standing.neighbours.push_back(EntryAt(row, at));
        }
    }
    row = tree_.begin();
    for (std::size_t at = 0; at < std::min(reach, tree_.size()); ++at, ++row) {
        standing.leaders.push_back(EntryAt(row, at));
    }
    return standing;
}

}  // namespace scores
