/*
 * Replaces Qt's accessible interface for QComboBox widgets through a factory installed once. The
 * interface keeps the base widget's name handling, reports the current text as its value, exposes
 * the popup view and, while editable, the line edit as children, and toggles the popup as its
 * action.
 */
#include "qt/accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace tavrel {
namespace {

// A combo box as Qt's own interface shows it (its list and, when editable, its field as the
// children; opening the list as its action), named as any other control.
class AccessibleComboBox final : public QAccessibleWidget {
  public:
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Box()->currentText();
        return QAccessibleWidget::text(kind);
    }

    // Child 0 is always the popup view, and child 1 is the line edit only while the box is
    // editable. child and indexOfChild keep the same numbering.
    int childCount() const override { return Box()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
        if (index == 1 && Box()->isEditable()) {
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        if (child->object() == Box()->view()) return 0;
        if (Box()->isEditable() && child->object() == Box()->lineEdit()) return 1;
        return -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Always expandable; expanded follows whether the popup view is showing.
        state.expanded = Box()->view()->isVisible();
        state.editable = Box()->isEditable();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // Names other than these two go to the base class.
        if (action != showMenuAction() && action != pressAction()) {
            return QAccessibleWidget::doAction(action);
        }
        // Both actions toggle, so a second press closes an open list.
        if (Box()->view()->isVisible()) {
            Box()->hidePopup();
        } else {
            Box()->showPopup();
        }
    }

  private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ControlInterface(const QString& className, QObject* object) {
    // The widget check guards the static_cast. Null lets Qt's other factories and its default
    // interface answer.
    if (className == QLatin1String("QComboBox") && object->isWidgetType()) {
        return new AccessibleComboBox(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() { QAccessible::installFactory(ControlInterface); }

}  // namespace tavrel
