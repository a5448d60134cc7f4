#include "qt/interface_script.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidget>
#include <algorithm>

namespace tavrel {

namespace {

InterfaceScript* installed = nullptr;

constexpr const char* kContext = "Tavrel";

// Chinese characters start at the CJK radicals; a text without any is never converted.
bool HasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

// Converts one text of `owner` (its slot named by `slot`). What was set is remembered on the
// owner, so a text already shown is never converted again: the conversion is not idempotent
// (算法 → 演算法 → 演演算法), and a label converted on every paint would grow for ever.
template <typename Get, typename Set>
void Replace(QObject& owner, const QByteArray& slot, Get get, Set set) {
    const QString text = get();
    if (!HasChinese(text)) return;
    const QByteArray key = "tavrelShown" + slot;
    if (owner.property(key.constData()).toString() == text) return;
    const QString shown = InterfaceScript::Shown(text);
    owner.setProperty(key.constData(), shown);
    if (shown != text) set(shown);
}

}  // namespace

InterfaceScript::InterfaceScript(TextScript script, QObject* parent)
    : QObject(parent), script_(script) {}

bool InterfaceScript::Install(QApplication& application, TextScript script,
                              const QString& translationsFolder) {
    if (script == TextScript::kSimplified || installed != nullptr) return true;
    SetTextScript(script);
    installed = new InterfaceScript(script, &application);
    application.installEventFilter(installed);
    auto* catalogue = new QTranslator(installed);
    const QString name = script == TextScript::kHongKong ? QStringLiteral("tavrel_zh_HK")
                                                         : QStringLiteral("tavrel_zh_TW");
    if (!catalogue->load(name, translationsFolder)) {
        delete catalogue;
        return false;
    }
    return QCoreApplication::installTranslator(catalogue);
}

void InterfaceScript::Uninstall() {
    delete installed;
    installed = nullptr;
    SetTextScript(TextScript::kSimplified);
}

void InterfaceScript::KeepUserTexts(const std::vector<std::string>& texts) {
    if (installed == nullptr) return;
    bool added = false;
    for (const std::string& text : texts) {
        if (text.empty() || std::find(installed->keep_.begin(), installed->keep_.end(), text) !=
                                installed->keep_.end()) {
            continue;
        }
        installed->keep_.push_back(text);
        added = true;
    }
    // Earlier conversions may have changed a text that is now known to be the user's.
    if (added) installed->shown_.clear();
}

std::vector<std::string> InterfaceScript::UserTexts() {
    return installed == nullptr ? std::vector<std::string>{} : installed->keep_;
}

QString InterfaceScript::Shown(const QString& text) {
    return installed == nullptr ? text : installed->Convert(text);
}

QString InterfaceScript::Convert(const QString& text) {
    if (!HasChinese(text)) return text;
    if (const auto known = shown_.constFind(text); known != shown_.constEnd()) return *known;
    const QByteArray utf8 = text.toUtf8();
    QString shown = QCoreApplication::translate(kContext, utf8.constData());
    if (shown == text) {
        shown = QString::fromStdString(InScript(utf8.toStdString(), script_, keep_));
    }
    // Kept in both directions, so a text already shown is recognised and left alone.
    shown_.insert(text, shown);
    shown_.insert(shown, shown);
    return shown;
}

void InterfaceScript::ApplyTo(QWidget& widget) {
    if (widget.isWindow()) {
        Replace(
            widget, "Title", [&] { return widget.windowTitle(); },
            [&](const QString& t) { widget.setWindowTitle(t); });
    }
    Replace(
        widget, "ToolTip", [&] { return widget.toolTip(); },
        [&](const QString& t) { widget.setToolTip(t); });
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        Replace(
            *label, "Text", [&] { return label->text(); },
            [&](const QString& t) { label->setText(t); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        Replace(
            *button, "Text", [&] { return button->text(); },
            [&](const QString& t) { button->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        Replace(
            *group, "Text", [&] { return group->title(); },
            [&](const QString& t) { group->setTitle(t); });
    } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            Replace(
                *tabs, "Tab" + QByteArray::number(i), [&] { return tabs->tabText(i); },
                [&](const QString& t) { tabs->setTabText(i, t); });
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        Replace(
            *edit, "Placeholder", [&] { return edit->placeholderText(); },
            [&](const QString& t) { edit->setPlaceholderText(t); });
    } else if (auto* table = qobject_cast<QTableWidget*>(&widget)) {
        for (int i = 0; i < table->columnCount(); ++i) {
            if (QTableWidgetItem* item = table->horizontalHeaderItem(i)) {
                Replace(
                    *table, "Header" + QByteArray::number(i), [&] { return item->text(); },
                    [&](const QString& t) { item->setText(t); });
            }
        }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&widget)) {
        if (QTreeWidgetItem* header = tree->headerItem()) {
            for (int i = 0; i < header->columnCount(); ++i) {
                Replace(
                    *tree, "Header" + QByteArray::number(i), [&] { return header->text(i); },
                    [&](const QString& t) { header->setText(i, t); });
            }
        }
    }
    if (qobject_cast<QMenu*>(&widget) != nullptr || qobject_cast<QMenuBar*>(&widget) != nullptr) {
        for (QAction* action : widget.actions()) {
            Replace(
                *action, "Text", [&] { return action->text(); },
                [&](const QString& t) { action->setText(t); });
            Replace(
                *action, "ToolTip", [&] { return action->toolTip(); },
                [&](const QString& t) { action->setToolTip(t); });
        }
    }
}

void InterfaceScript::ApplyToTree(QWidget& window) {
    ApplyTo(window);
    for (QWidget* child : window.findChildren<QWidget*>()) ApplyTo(*child);
}

bool InterfaceScript::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto& widget = static_cast<QWidget&>(*watched);
    switch (event->type()) {
        case QEvent::Show:
            if (widget.isWindow()) {
                ApplyToTree(widget);
            } else {
                ApplyTo(widget);
            }
            break;
        case QEvent::Polish:
        case QEvent::Paint:
        case QEvent::WindowTitleChange:
        case QEvent::ToolTip:
        case QEvent::ActionChanged:
        case QEvent::ActionAdded:
            ApplyTo(widget);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace tavrel
