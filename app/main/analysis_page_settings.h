#pragma once

#include <QMenu>
#include <cstdint>
#include <string>

class QTextEdit;

namespace tavrel {

// The font and background of the analysis page (命稿设置), kept in the window settings under
// `minggao`.
struct AnalysisPageSettings {
    std::string fontName = "宋体";
    int fontSize = 12;
    std::uint32_t background = 0xC0CCD0;  // Windows colour value 0x00BBGGRR
};

// The menu "命稿设置" with 默认, 字体设置 and 背景色设置 over the analysis page. It holds the
// page's settings: the window applies the stored ones at start and stores Settings() at close.
class AnalysisPageMenu final : public QMenu {
    Q_OBJECT

  public:
    AnalysisPageMenu(QTextEdit& page, QWidget* parent);

    void Apply(const AnalysisPageSettings& settings);
    const AnalysisPageSettings& Settings() const { return settings_; }

    // 默认: 宋体, 12 points, on white.
    void SetDefault();
    // 字体设置: only the chosen face and size are taken.
    void ChooseFont();
    // 背景色设置.
    void ChooseBackground();

  private:
    QTextEdit& page_;
    AnalysisPageSettings settings_;
};

}  // namespace tavrel
