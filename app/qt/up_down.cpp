/*
 * Stacks an up arrow and a down arrow in a zero-margin column. Each click moves an integer
 * position, which starts at minimum and is clamped to [minimum, maximum], and then emits Clicked
 * with the result. The position is separate from any field beside it: the caller keeps the two in
 * step with SetPosition and Clicked.
 */
#include "qt/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrel {

UpDown::UpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A skin pads its buttons for text; padding here would leave the arrows no room at all.
    setStyleSheet(QStringLiteral("QToolButton { padding: 0px; min-height: 0px; }"));
    // Each button's lambda captures its own delta by value: +1 for Up, -1 for Down.
    for (const auto& [arrow, name, delta] :
         {std::tuple{Qt::UpArrow, "Up", 1}, std::tuple{Qt::DownArrow, "Down", -1}}) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(arrow);
        // With auto-repeat, holding a button down sends clicked over and over, one step each time.
        button->setAutoRepeat(true);
        // NoFocus leaves the keyboard focus in the neighbouring field when an arrow is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        connect(button, &QToolButton::clicked, this, [this, d = delta] { Step(d); });
        layout->addWidget(button);
    }
}

// std::clamp needs minimum_ <= maximum_. For example, with a range of 1 to 12 and a position of
// 12, an Up click gives 12 again.
void UpDown::SetPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

// Both buttons are created with these object names in the constructor, so findChild finds each one
// by name.
void UpDown::NameButtons(const QString& field) {
    findChild<QToolButton*>(QStringLiteral("Up"))
        ->setAccessibleName(field + QStringLiteral("加一"));
    findChild<QToolButton*>(QStringLiteral("Down"))
        ->setAccessibleName(field + QStringLiteral("减一"));
}

void UpDown::Step(int delta) {
    SetPosition(position_ + delta);
    // Clicked is emitted even when clamping left the position unchanged.
    emit Clicked(position_);
}

}  // namespace tavrel
