/*
 * Serves a two-level tree of TreeNode values to Qt's item views. Top-level nodes live in nodes_
 * and their children in each node's children vector. A top-level index carries internal id 0 and a
 * child index carries its parent's row + 1, so index, parent, rowCount and NodeOf find any node
 * without keeping pointers into the vectors. Reset, CategoryRoot, AddCase, SetCase and Remove make
 * every change, each inside the matching begin/end or dataChanged calls so that attached views
 * stay in step. rowCount gives 0 under a child, so nothing deeper is shown.
 */
#include "cases/case_tree_model.h"

#include <QPainter>
#include <QPixmap>

namespace tavrel {
namespace {

// Roots carry internal id 0; a child carries its root's row + 1.
constexpr quintptr kRootMark = 0;

// Draws a 16 by 16 transparent image holding a filled shape with a darker outline: a rectangle
// when square is set, otherwise a circle.
QPixmap Disc(const QColor& colour, bool square) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    if (square) {
        painter.drawRect(2, 3, 12, 10);
    } else {
        painter.drawEllipse(3, 3, 10, 10);
    }
    return pixmap;
}

// A case image that turns into the selected image (4) while its node is selected.
QIcon CaseImage(const QColor& colour) {
    QIcon icon(Disc(colour, false));
    icon.addPixmap(Disc(QColor(0x30, 0xa0, 0x40), false), QIcon::Selected);
    return icon;
}

}  // namespace

// images_ is indexed directly by TreeNode::image, so the order of the three icons here fixes which
// icon each image number shows.
CaseTreeModel::CaseTreeModel(QObject* parent)
    : QAbstractItemModel(parent),
      images_{CaseImage(QColor(0xd0, 0x40, 0x70)), CaseImage(QColor(0x30, 0x60, 0xc0)),
              QIcon(Disc(QColor(0xe0, 0xb0, 0x30), true))} {}

void CaseTreeModel::Reset(std::vector<TreeNode> nodes) {
    beginResetModel();
    // A model reset tells the views to drop every index made before it.
    nodes_ = std::move(nodes);
    endResetModel();
}

QModelIndex CaseTreeModel::CategoryRoot(const std::string& name) {
    for (std::size_t row = 0; row < nodes_.size(); ++row) {
        // A category root is a top-level node with id -1; the first root with the same text is
        // reused, so each name maps to one root.
        if (nodes_[row].id == -1 && nodes_[row].text == name)
            return index(static_cast<int>(row), 0);
    }
    const int row = static_cast<int>(nodes_.size());
    beginInsertRows({}, row, row);
    nodes_.push_back({name, -1, 2, {}});
    endInsertRows();
    return index(row, 0);
}

QModelIndex CaseTreeModel::AddCase(const QModelIndex& parent, const std::string& text,
                                   std::int32_t id, std::uint8_t sex) {
    // parent.row() is taken as a top-level row, so parent has to be a root index or invalid.
    std::vector<TreeNode>& list =
        parent.isValid() ? nodes_[static_cast<std::size_t>(parent.row())].children : nodes_;
    const int row = static_cast<int>(list.size());
    beginInsertRows(parent, row, row);
    // Sex 1 gives image 1 and every other value gives image 0; for example, sex 2 gives image 0.
    list.push_back({text, id, sex == 1 ? 1 : 0, {}});
    endInsertRows();
    return index(row, 0, parent);
}

void CaseTreeModel::SetCase(const QModelIndex& index, const std::string& text, std::uint8_t sex) {
    // NodeOf returns a const pointer, but the node itself is in the non-const nodes_, so writing
    // through the cast is allowed.
    auto* node = const_cast<TreeNode*>(NodeOf(index));
    if (node == nullptr) return;
    node->text = text;
    node->image = sex == 1 ? 1 : 0;
    // Only this one row is repainted; its position and id do not change.
    emit dataChanged(index, index);
}

void CaseTreeModel::Remove(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The parent picks the vector to erase from; the later rows move up by one, and
    // beginRemoveRows tells the views this.
    const QModelIndex parentIndex = parent(index);
    std::vector<TreeNode>& list = parentIndex.isValid()
                                      ? nodes_[static_cast<std::size_t>(parentIndex.row())].children
                                      : nodes_;
    beginRemoveRows(parentIndex, index.row(), index.row());
    list.erase(list.begin() + index.row());
    endRemoveRows();
}

const TreeNode* CaseTreeModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid()) return nullptr;
    if (index.internalId() == kRootMark) return &nodes_[static_cast<std::size_t>(index.row())];
    // A child's internal id minus one is its root's row; for example, internal id 3 is a child of
    // root row 2.
    return &nodes_[index.internalId() - 1].children[static_cast<std::size_t>(index.row())];
}

std::int32_t CaseTreeModel::IdOf(const QModelIndex& index) const {
    const TreeNode* node = NodeOf(index);
    return node == nullptr ? -1 : node->id;
}

// Searches the roots in order, then each root's children; the first match wins and no match gives
// an invalid index. Asking for -1 matches the first category root.
QModelIndex CaseTreeModel::FindCase(std::int32_t id) const {
    for (std::size_t row = 0; row < nodes_.size(); ++row) {
        if (nodes_[row].id == id) return index(static_cast<int>(row), 0);
        const auto& children = nodes_[row].children;
        for (std::size_t child = 0; child < children.size(); ++child) {
            if (children[child].id == id) {
                // Builds the child index directly with internal id row + 1, the same form that
                // index() produces.
                return createIndex(static_cast<int>(child), 0, static_cast<quintptr>(row + 1));
            }
        }
    }
    return {};
}

int CaseTreeModel::CaseCount() const { return static_cast<int>(GetShownIds(nodes_).size()); }

QModelIndex CaseTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 exists; a row outside the parent's rowCount gives an invalid index.
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, 0, kRootMark);
    return createIndex(row, 0, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex CaseTreeModel::parent(const QModelIndex& child) const {
    // A top-level index has no parent; a child's parent is rebuilt from its internal id as a root
    // index.
    if (!child.isValid() || child.internalId() == kRootMark) return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kRootMark);
}

int CaseTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(nodes_.size());
    // A child has no rows of its own, which keeps the tree at two levels.
    if (parent.internalId() != kRootMark) return 0;
    return static_cast<int>(nodes_[static_cast<std::size_t>(parent.row())].children.size());
}

int CaseTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant CaseTreeModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = NodeOf(index);
    if (node == nullptr) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(node->text);
    if (role == Qt::DecorationRole) {
        // image indexes images_ directly, so it has to be 0, 1 or 2.
        return images_[static_cast<std::size_t>(node->image)];
    }
    return {};
}

}  // namespace tavrel
