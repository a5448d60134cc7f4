/*
 * Starts the analysis page: BeginAnalysisPage empties it and sets its font, then each
 * WriteAnalysisHeading appends one styled heading line.
 */
#include "presentation/analysis_page.h"

#include "presentation/analysis.h"

namespace tavrel {

void BeginAnalysisPage(RichTextSink& sink, double fontSize) {
    sink.Clear();
    sink.SetDefaultAttributes(kAnalysisFontFace, fontSize);
}

void WriteAnalysisHeading(RichTextSink& sink, std::string_view heading) {
    sink.Append(heading, kAnalysisHeading);
    sink.Append("\r\n");
}

}  // namespace tavrel
