#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/case_tree.h"

namespace tavrel {

// The nodes of the case tree for a QTreeView: category roots with their cases, or cases as
// roots. The view asks only for the rows it paints, so 100 000 cases cost one vector swap.
class CaseTreeModel : public QAbstractItemModel {
    Q_OBJECT

  public:
    explicit CaseTreeModel(QObject* parent = nullptr);

    // Replaces every node.
    void Reset(std::vector<TreeNode> nodes);
    const std::vector<TreeNode>& Nodes() const { return nodes_; }

    // The root of a category, added at the end (image 2) when there is none.
    QModelIndex CategoryRoot(const std::string& name);
    // Adds a case node under `parent` (an invalid index adds a root).
    QModelIndex AddCase(const QModelIndex& parent, const std::string& text, std::int32_t id,
                        std::uint8_t sex);
    void SetCase(const QModelIndex& index, const std::string& text, std::uint8_t sex);
    void Remove(const QModelIndex& index);

    // -1 for a category root or an invalid index.
    std::int32_t IdOf(const QModelIndex& index) const;
    QModelIndex FindCase(std::int32_t id) const;
    const TreeNode* NodeOf(const QModelIndex& index) const;
    int CaseCount() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<TreeNode> nodes_;
    // The node images by their numbers: female, male, category; a selected case node shows
    // image 4 (the icons' selected mode).
    std::array<QIcon, 3> images_;
};

}  // namespace tavrel
