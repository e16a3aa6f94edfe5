#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include <map>
#include <vector>

namespace quarno {

// A column of rows kept by key: a new list of keys reuses the rows it already has (so
// hover, selection and scroll positions survive a sample), adds the new ones, drops the
// vanished ones and restores the list's order.
template <typename Key, typename Row>
class TirelKeyedRows {
public:
    explicit TirelKeyedRows(int spacing) : widget_(new QWidget), layout_(new QVBoxLayout(widget_)) {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(spacing);
    }

    QWidget* widget() const { return widget_; }
    std::size_t size() const { return rows_.size(); }
    Row* row(const Key& key) const {
        const auto found = rows_.find(key);
        return found == rows_.end() ? nullptr : found->second;
    }

    // `make(index)` builds a row whose key is new; `update(row, index)` fills every row.
    template <typename Make, typename Update>
    void sync(const std::vector<Key>& keys, Make make, Update update) {
        // New rows join while the column is off screen, so it is laid out once, with all
        // of them: a row added to a shown column shows only on a later turn, after a pass
        // without it, and every row below would move twice.
        const bool adding = std::any_of(keys.begin(), keys.end(), [&](const Key& key) { return !rows_.count(key); });
        if (adding && widget_->isVisible()) widget_->hide();
        std::map<Key, Row*> kept;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (kept.count(keys[i])) continue;
            auto found = rows_.find(keys[i]);
            Row* row = nullptr;
            if (found != rows_.end()) {
                row = found->second;
                rows_.erase(found);
            } else {
                row = make(i);
            }
            kept.emplace(keys[i], row);
            const int position = static_cast<int>(kept.size()) - 1;
            if (layout_->indexOf(row) != position) {
                layout_->removeWidget(row);
                layout_->insertWidget(position, row);
            }
            update(row, i);
        }
        for (auto& [key, row] : rows_) delete row;
        rows_ = std::move(kept);
        widget_->setVisible(!rows_.empty());
    }

    // The same over items: `keyOf(item)` names its row, `make(item)` builds it when new
    // and `update(row, item)` fills it.
    template <typename Item, typename KeyOf, typename Make, typename Update>
    void syncItems(const std::vector<Item>& items, KeyOf keyOf, Make make, Update update) {
        std::vector<Key> keys;
        keys.reserve(items.size());
        for (const Item& item : items) keys.push_back(keyOf(item));
        sync(
            keys, [&](std::size_t i) { return make(items[i]); },
            [&](Row* row, std::size_t i) { update(row, items[i]); });
    }

private:
    QWidget* widget_;
    QVBoxLayout* layout_;
    std::map<Key, Row*> rows_;
};

} // namespace quarno
