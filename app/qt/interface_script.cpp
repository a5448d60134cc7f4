/*
 * Shows the windows in traditional script through a Qt translator and an application-wide event
 * filter, and supplies Ui() for the texts the program builds. Install sets the process's text
 * script, then creates the watcher under the application and the catalogue under the watcher. On
 * show, polish, paint and action events, a widget's texts are looked up in the catalogue under one
 * context and replaced only when an entry differs from them. Ui() prefers the catalogue entry and
 * otherwise falls back to Shown's conversion.
 */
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

// The single watcher, parented to the application; while it is set, a repeated Install returns at
// once.
InterfaceScript* installedScript = nullptr;

// Every lookup uses this one translation context, so catalogue entries must be filed under it.
constexpr const char* kContext = "Tavrel";

// Chinese characters start at the CJK radicals; a text without any is never looked up.
bool HasChinese(const QString& text) {
    // Any UTF-16 unit from U+2E80 up counts, so kana, full-width punctuation or surrogate halves
    // also pass; the check mainly spares plain Latin texts a lookup.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

// The catalogue's form of `text` when it is one of the program's literals, else nothing.
QString Listed(const QString& text) {
    if (!HasChinese(text)) return {};
    const QByteArray utf8 = text.toUtf8();
    // translate returns its source when there is no entry, so an unchanged result means the text
    // is not listed, and the empty return tells callers so.
    const QString shown = QCoreApplication::translate(kContext, utf8.constData());
    return shown == text ? QString() : shown;
}

// Replaces one text of a widget by the catalogue's form when it is a literal of the program.
// The shown form is never a literal itself, so a text is replaced once however often it is seen.
template <typename Get, typename Set>
void Replace(Get get, Set set) {
    const QString shown = Listed(get());
    if (!shown.isEmpty()) set(shown);
}

}  // namespace

InterfaceScript::InterfaceScript(QObject* parent) : QObject(parent) {}

bool InterfaceScript::Install(QApplication& application, TextScript script,
                              const QString& translationsFolder) {
    // Simplified needs no watcher; true here means there was nothing to do, including on a
    // repeated call.
    if (script == TextScript::kSimplified || installedScript != nullptr) return true;
    // Set before the catalogue loads, so even if loading fails below, Ui() still converts texts
    // through Shown.
    SetTextScript(script);
    installedScript = new InterfaceScript(&application);
    application.installEventFilter(installedScript);
    // Parented to the watcher, so Uninstall's delete also frees the catalogue.
    auto* catalogue = new QTranslator(installedScript);
    // Hong Kong gets its own catalogue; every other traditional script uses the Taiwan one.
    const QString name = script == TextScript::kHongKong ? QStringLiteral("tavrel_zh_HK")
                                                         : QStringLiteral("tavrel_zh_TW");
    // On failure the watcher stays installed and the script stays set; only the catalogue is
    // dropped.
    if (!catalogue->load(name, translationsFolder)) {
        delete catalogue;
        return false;
    }
    return QCoreApplication::installTranslator(catalogue);
}

void InterfaceScript::Uninstall() {
    // Deleting a null pointer does nothing, so Uninstall without Install only resets the script.
    delete installedScript;
    installedScript = nullptr;
    SetTextScript(TextScript::kSimplified);
}

QString Ui(const char* text) {
    const QString simplified = QString::fromUtf8(text);
    if (CurrentTextScript() == TextScript::kSimplified) return simplified;
    const QString listed = Listed(simplified);
    // Without a catalogue entry, as for a text the core built, the conversion by Shown is used.
    return listed.isEmpty() ? QString::fromStdString(Shown(text)) : listed;
}

QString Ui(const QString& text) {
    // Texts without any Chinese are returned as given, with no lookup or conversion.
    if (CurrentTextScript() == TextScript::kSimplified || !HasChinese(text)) return text;
    const QString listed = Listed(text);
    return listed.isEmpty() ? QString::fromStdString(Shown(text.toStdString())) : listed;
}

// Str() is passed through as it is; no catalogue lookup is made.
QString Ui(const ShownText& text) { return QString::fromStdString(text.Str()); }

void InterfaceScript::ApplyTo(QWidget& widget) {
    if (widget.isWindow()) {
        Replace([&] { return widget.windowTitle(); },
                [&](const QString& t) { widget.setWindowTitle(t); });
    }
    Replace([&] { return widget.toolTip(); }, [&](const QString& t) { widget.setToolTip(t); });
    // The chain is exclusive: a widget gets only the first kind that matches, checked in this
    // order.
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        Replace([&] { return label->text(); }, [&](const QString& t) { label->setText(t); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        Replace([&] { return button->text(); }, [&](const QString& t) { button->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        Replace([&] { return group->title(); }, [&](const QString& t) { group->setTitle(t); });
    } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            Replace([&] { return tabs->tabText(i); },
                    [&](const QString& t) { tabs->setTabText(i, t); });
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        Replace([&] { return edit->placeholderText(); },
                [&](const QString& t) { edit->setPlaceholderText(t); });
    } else if (auto* table = qobject_cast<QTableWidget*>(&widget)) {
        // Only horizontal header items that exist are looked up; cell texts are not touched.
        for (int i = 0; i < table->columnCount(); ++i) {
            if (QTableWidgetItem* item = table->horizontalHeaderItem(i)) {
                Replace([&] { return item->text(); }, [&](const QString& t) { item->setText(t); });
            }
        }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&widget)) {
        if (QTreeWidgetItem* header = tree->headerItem()) {
            for (int i = 0; i < header->columnCount(); ++i) {
                Replace([&] { return header->text(i); },
                        [&](const QString& t) { header->setText(i, t); });
            }
        }
    }
    // Menus and menu bars hold their entries as actions rather than child widgets, so the actions'
    // texts and tool tips are looked up here.
    if (qobject_cast<QMenu*>(&widget) != nullptr || qobject_cast<QMenuBar*>(&widget) != nullptr) {
        for (QAction* action : widget.actions()) {
            Replace([&] { return action->text(); }, [&](const QString& t) { action->setText(t); });
            Replace([&] { return action->toolTip(); },
                    [&](const QString& t) { action->setToolTip(t); });
        }
    }
}

void InterfaceScript::ApplyToTree(QWidget& window) {
    ApplyTo(window);
    // findChildren searches recursively, so every descendant widget is visited, not only direct
    // children.
    for (QWidget* child : window.findChildren<QWidget*>()) ApplyTo(*child);
}

bool InterfaceScript::eventFilter(QObject* watched, QEvent* event) {
    // Non-widget objects, such as actions or the application itself, pass through untouched.
    if (!watched->isWidgetType()) return false;
    auto& widget = static_cast<QWidget&>(*watched);
    switch (event->type()) {
        case QEvent::Show:
            // Showing a window covers its whole tree at once; a child shown later is handled on
            // its own.
            if (widget.isWindow()) {
                ApplyToTree(widget);
            } else {
                ApplyTo(widget);
            }
            break;
        case QEvent::Polish:
        // These events catch texts set after the first show; since a replaced text is no longer
        // listed, repeating this on every paint only costs lookups.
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
    // Returning false lets every event go on to its widget unchanged.
    return false;
}

}  // namespace tavrel
