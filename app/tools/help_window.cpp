/*
 * Builds the read-only help dialog. The constructor makes a tab widget and calls AddPage once for
 * each embedded text file. Each page turns the file's contents into interface text and shows it as
 * Markdown. Font scaling runs last, after the tabs and the size are set.
 */
#include "tools/help_window.h"

#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/embedded_text.h"
#include "qt/interface_script.h"
#include "qt/ui_font.h"

namespace tavrel {

HelpWindow::HelpWindow(MUiFont& fonts, QWidget* parent)
    : QDialog(parent), pages_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("FrmTxtHelp"));
    setWindowTitle(QString::fromUtf8("软件帮助"));
    auto* layout = new QVBoxLayout(this);
    pages_->setObjectName(QStringLiteral("PageHelp"));
    pages_->setAccessibleName(windowTitle());
    layout->addWidget(pages_);
    AddPage("使用说明", "help_usage.txt");
    AddPage("升级改进历史", "help_history.txt");
    resize(760, 600);
    // Scaled before it is shown, so that it opens centred at its scaled size.
    fonts.ScaleForm(*this, {});
}

void HelpWindow::AddPage(const char* title, const char* textFile) {
    auto* text = new QTextBrowser(this);
    // The page's object name is the file name up to its first dot, so "help_usage.txt" gives
    // "help_usage".
    text->setObjectName(QString::fromUtf8(textFile).section(QLatin1Char('.'), 0, 0));
    // Clicked links are not loaded into the browser, so the page text stays in place.
    text->setOpenLinks(false);
    text->setAccessibleName(QString::fromUtf8(title));
    const std::string_view contents = EmbeddedText(textFile);
    text->setMarkdown(Ui(ShownText(contents)));
    pages_->addTab(text, QString::fromUtf8(title));
}

}  // namespace tavrel
