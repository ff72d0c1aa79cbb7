#pragma once
// One game's table in memory, in table order, as an order-statistic tree: finding a player's
// rank, place or neighbours costs O(log n) at any size. The durable copy lives in the store
// beside it; the index is rebuilt from it at start.

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/ScoreStore.h"

namespace scores {

class RankIndex {
public:
    // Sets the device's row. The caller has already applied the greater-only rule.
    void Put(const std::string& device, const std::string& name, int32_t score, int32_t avatar);
    // The device's held best, or -1 when it has none.
    int32_t BestOf(const std::string& device) const;
    // Whether the device's row holds exactly these values (a write would change nothing).
    bool Holds(const std::string& device, const std::string& name, int32_t score,
               int32_t avatar) const;
    // The standing of a device that has a row.
    Standing StandingOf(const std::string& device, int32_t around) const;
    std::size_t Size() const { return bestByDevice_.size(); }

private:
    struct Key {
        int32_t score;
        std::string device;
    };
    struct TableOrder {
        bool operator()(const Key& a, const Key& b) const {
            return a.score != b.score ? a.score > b.score : a.device > b.device;
        }
    };
    struct Shown {
        std::string name;
        int32_t avatar;
    };
    using Tree = __gnu_pbds::tree<Key, Shown, TableOrder, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

    int32_t RankOf(int32_t score) const;
    // The rows at places first..last of the table (0-based, clipped to its end), `skip` left out.
    std::vector<Entry> Rows(std::size_t first, std::size_t last, std::size_t skip) const;

    Tree tree_;
    std::unordered_map<std::string, int32_t> bestByDevice_;
};

}  // namespace scores
