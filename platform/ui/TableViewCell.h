// A row of a table view (or an item of a collection view), reused by identifier: cells that
// scroll out wait in the view's pool and come back from dequeueReusableCell.
#pragma once
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

class TableViewCell : public View {
public:
    using View::View;
    const char* typeName() const override { return "TableViewCell"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }
    // Where the cell is shown now.
    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(IndexPath p) { indexPath_ = p; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool selectionStyleNone = false;
    // Called when the cell comes out of the reuse pool.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
    IndexPath indexPath_{};
    bool selected_ = false;
    bool highlighted_ = false;
};

class CollectionViewCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    const char* typeName() const override { return "CollectionViewCell"; }
};

}  // namespace velmora::platform::ui
