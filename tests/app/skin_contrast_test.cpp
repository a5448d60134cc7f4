/*
 * Checks that text stays readable under each skin: first the contrast arithmetic on known colour
 * pairs, then every visible, enabled control of the main window and of its other open top-level
 * windows. RolesOf picks the palette roles a control paints its text and ground in, and GroundOf
 * climbs past transparent brushes to the colours actually behind it. Unreadable then compares text
 * and ground with LeastContrast against kReadableContrast, adding a pixel comparison for arrow
 * buttons. The fixture selects a skin by triggering its checkable menu action, and clears the
 * application-wide style sheet afterwards so the next skin starts from none.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "main/input_panel.h"
#include "main/main_window.h"
#include "qt/contrast.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::ShippedDataFolder;

TEST(Contrast, RatiosOfTheWcagDefinition) {
    struct Case {
        QColor a;
        QColor b;
        double ratio;
    };
    // Black on white is the largest ratio the definition allows (21) and a colour on itself the
    // smallest (1); the grey case sits just under the usual 4.5 line.
    for (const Case& c :
         {Case{Qt::black, Qt::white, 21}, Case{Qt::white, Qt::white, 1},
          Case{Qt::blue, Qt::white, 8.59}, Case{QColor(0x77, 0x77, 0x77), Qt::white, 4.48}}) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
    }
    const QColor dark(0x2b, 0x2d, 0x31);
    // Blue already reads on white, so ReadableOn hands it back unchanged.
    EXPECT_EQ(ReadableOn(Qt::blue, {Qt::white}), QColor(Qt::blue));
    // On the dark ground the result must reach the threshold while keeping blue's hue of 240.
    const QColor lightened = ReadableOn(Qt::blue, {dark});
    EXPECT_GE(ContrastRatio(lightened, dark), kReadableContrast);
    EXPECT_EQ(lightened.hslHue(), 240);
}

// The roles a control's text and the ground under it are painted in, by kind of control.
struct Roles {
    QPalette::ColorRole text;
    QPalette::ColorRole ground;
};

// The empty-label test must come before the general QLabel branch below, which would otherwise
// give it window roles. Kinds not listed return nullopt and are skipped by Unreadable.
std::optional<Roles> RolesOf(const QWidget& control) {
    // A label without text is a picture or a colour swatch.
    if (const auto* label = qobject_cast<const QLabel*>(&control);
        label && label->text().isEmpty()) {
        return std::nullopt;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        // An editable combo shows a line edit, so it is read like one; a plain combo paints like a
        // button.
        if (combo->isEditable()) return Roles{QPalette::Text, QPalette::Base};
        return Roles{QPalette::ButtonText, QPalette::Button};
    }
    if (qobject_cast<const QLineEdit*>(&control) ||
        qobject_cast<const QAbstractSpinBox*>(&control) ||
        qobject_cast<const QTextEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control) ||
        qobject_cast<const QAbstractItemView*>(&control)) {
        return Roles{QPalette::Text, QPalette::Base};
    }
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control) ||
        qobject_cast<const QLabel*>(&control) || qobject_cast<const QGroupBox*>(&control) ||
        qobject_cast<const QTabBar*>(&control)) {
        return Roles{QPalette::WindowText, QPalette::Window};
    }
    if (qobject_cast<const QPushButton*>(&control) || qobject_cast<const QToolButton*>(&control)) {
        return Roles{QPalette::ButtonText, QPalette::Button};
    }
    return std::nullopt;
}

// The ground of a control: its own brush of the role, or where that lets the parent show
// through, the parent's window colour.
QList<QColor> GroundOf(const QWidget& control, QPalette::ColorRole role) {
    // After the control itself, the role switches to Window, since a transparent control shows its
    // parent's window colour. For example, a button with a transparent Button brush is judged on
    // its parent's Window brush. A gradient counts as painted even when its colours are
    // transparent.
    for (const QWidget* widget = &control; widget != nullptr; widget = widget->parentWidget()) {
        const QBrush brush = widget->palette().brush(role);
        if (brush.style() != Qt::NoBrush &&
            (brush.gradient() != nullptr || brush.color().alpha() > 0)) {
            return BrushColours(brush);
        }
        role = QPalette::Window;
    }
    // No ancestor with a painted brush falls back to white.
    return {Qt::white};
}

// The arrow of an arrow button as painted: the most contrast between a pixel drawn with the
// arrow and the same pixel without it; 1 when no arrow shows at all.
double ArrowContrast(QToolButton& button) {
    const Qt::ArrowType arrow = button.arrowType();
    const QImage with = button.grab().toImage();
    // The arrow type is restored after the second grab, so the button is left as it was found.
    button.setArrowType(Qt::NoArrow);
    const QImage without = button.grab().toImage();
    button.setArrowType(arrow);
    // Starting at 1 means a button whose arrow changes no pixel reports 1.
    double most = 1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            most = std::max(most, ContrastRatio(with.pixelColor(x, y), without.pixelColor(x, y)));
        }
    }
    return most;
}

// Each control of the window whose text does not read on its ground, with the ratio.
std::vector<std::string> Unreadable(QWidget& window) {
    std::vector<std::string> found;
    // findChildren is recursive. Controls that belong to another top-level window are skipped here
    // and checked in that window's own call.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // A disabled control is dimmed on purpose; what it says is not to be acted on.
        if (!control->isVisible() || !control->isEnabled() || control->window() != &window) {
            continue;
        }
        const std::optional<Roles> roles = RolesOf(*control);
        if (!roles) continue;
        const QColor text = control->palette().color(roles->text);
        // The ground may have several colours (a gradient), and the least contrast against any of
        // them is taken.
        double ratio = LeastContrast(text, GroundOf(*control, roles->ground));
        if (auto* arrow = qobject_cast<QToolButton*>(control);
            arrow != nullptr && arrow->arrowType() != Qt::NoArrow) {
            // Arrow buttons must pass both on their text roles and on the arrow as actually drawn.
            ratio = std::min(ratio, ArrowContrast(*arrow));
        }
        if (ratio < kReadableContrast) {
            // Each entry reads as window name, slash, control name, the class in brackets, then
            // the ratio.
            found.push_back(window.objectName().toStdString() + "/" +
                            control->objectName().toStdString() + " (" +
                            control->metaObject()->className() + ") " + std::to_string(ratio));
        }
    }
    return found;
}

class SkinContrastTest : public ::testing::TestWithParam<const char*> {
  protected:
    SkinContrastTest() {
        QtApplication();
        window_ = std::make_unique<MainWindow>(DataRoot{folder_.Root(), DataRootMode::kOverride});
        window_->show();
        QApplication::processEvents();
        const QString skin = QString::fromUtf8(GetParam());
        // Every checkable action whose caption matches the parameter is triggered, and events are
        // processed afterwards so the sheet takes effect before any check.
        for (QAction* item : window_->findChildren<QAction*>()) {
            if (item->text() == skin && item->isCheckable()) item->trigger();
        }
        QApplication::processEvents();
    }
    ~SkinContrastTest() override {
        // Queues a yes for a question that closing may ask.
        messages_.Answer({true});
        window_->close();
        // The style sheet lives on the application, not the window, so it would otherwise carry
        // into the next test.
        qApp->setStyleSheet(QString());
    }

    ShippedDataFolder folder_;
    RecordedMessages messages_;
    std::unique_ptr<MainWindow> window_;
};

TEST_P(SkinContrastTest, EveryControlsTextReadsOnItsGround) {
    // Opening these windows brings their controls into the check as separate top-level windows.
    for (QAction* opens :
         {window_->Menus().calendar, window_->Menus().pillarSearch, window_->Menus().chartSettings,
          window_->Menus().exportDbFile, window_->Menus().research}) {
        opens->trigger();
    }
    QApplication::processEvents();

    std::vector<std::string> unreadable = Unreadable(*window_);
    for (QWidget* child : window_->findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible()) {
            const std::vector<std::string> more = Unreadable(*child);
            unreadable.insert(unreadable.end(), more.begin(), more.end());
        }
    }
    // Comparing with an empty vector makes a failure print every unreadable control.
    EXPECT_EQ(unreadable, std::vector<std::string>{});
}

TEST_P(SkinContrastTest, TheStoredCaseMarkOfTheSaveButtonReads) {
    auto* save = window_->Panel().findChild<QPushButton*>(QStringLiteral("BtoSave"));
    // The save button is checked with no sheet and again with the sheet StoredCaseMark gives it.
    for (const QString& sheet : {QString(), StoredCaseMark(*save)}) {
        save->setStyleSheet(sheet);
        QApplication::processEvents();
        EXPECT_GE(LeastContrast(save->palette().color(QPalette::ButtonText),
                                BrushColours(save->palette().brush(QPalette::Button))),
                  kReadableContrast)
            << sheet.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinContrastTest,
                         ::testing::Values("系统默认", "经典", "夜色", "青瓷"));

}  // namespace
}  // namespace tavrel
