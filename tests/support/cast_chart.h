#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/zx_china.h"
#include "platform/fixed_font_metrics.h"
#include "platform/ini_file.h"
#include "presentation/chart_draw_state.h"
#include "presentation/font_settings.h"
#include "presentation/recording_canvas.h"
#include "support/birth_request.h"
#include "support/temp_folder.h"

namespace tavrel::testing {

// A chart engine on a scratch dat/set.ini and a drawing state measured with the fixed metrics at
// the default chart font, ready to cast and draw: Set() changes a chart setting before the cast,
// Cast() casts and resets the drawing state.
class CastChart {
  public:
    CastChart() { state_.geometry = MeasuredDisk(kDefaultChartFontSize, metrics_); }
    void Set(std::string_view key, int value, std::string_view section = "tavrel") {
        IniFile ini(settings_);
        EXPECT_TRUE(ini.WriteInteger(section, key, value));
    }
    // Casts and, on success, leaves the natal chart on show with nothing selected.
    bool Cast(const TChartRequest& request) {
        if (!chart_.Cast(request, LoadSettingsFile(settings_))) return false;
        ResetDrawState(state_, chart_);
        return true;
    }
    // The annual chart of a moment on the birth zone's clock, shown.
    bool CastAnnual(int year, int month, int day, int hour, int minute) {
        TDateRec date{static_cast<int16_t>(year), static_cast<int16_t>(month),
                      static_cast<int16_t>(day), static_cast<int16_t>(hour),
                      static_cast<int16_t>(minute)};
        if (!chart_.CastAnnualChart(JdOfDate(date))) return false;
        ShowDrawKind(state_, chart_, ChartKind::kAnnual);
        return true;
    }
    // The natal chart of `second`, cast on an engine of its own, placed as the pair chart, shown.
    bool CastPair(const TChartRequest& second) {
        const auto other = std::make_unique<CZxChina>();
        if (!other->Cast(second, chart_.Configuration()) || !chart_.CastPairChart(*other))
            return false;
        ShowDrawKind(state_, chart_, ChartKind::kPair);
        return true;
    }
    RecordingCanvas Canvas() const {
        return RecordingCanvas(state_.geometry.imageWidth, state_.geometry.imageHeight);
    }

    CZxChina& Chart() { return chart_; }
    const std::string& SettingsPath() const { return settings_; }
    ChartDrawState& State() { return state_; }

  private:
    TempFolder folder_;
    std::string settings_ = folder_.File("set.ini");
    FixedFontMetrics metrics_;
    CZxChina chart_;
    ChartDrawState state_;
};

// The texts a drawing wrote, in drawing order.
inline std::vector<std::string> TextsOf(const RecordingCanvas& canvas) {
    std::vector<std::string> texts;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut) texts.push_back(call.text);
    }
    return texts;
}

// The first text call with exactly this text, or nullptr.
inline const CanvasCall* FindText(const RecordingCanvas& canvas, std::string_view text) {
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut && call.text == text) return &call;
    }
    return nullptr;
}

}  // namespace tavrel::testing
