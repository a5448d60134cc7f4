#include "records/imported_case.h"

#include "platform/utf8.h"
#include "records/case_names.h"

namespace tavrel {

void CleanImportedCase(TRecordData& record) {
    TChartRequest& r = record.request;
    CleanName(r.name, kNameCharacters);
    CleanName(record.className, kNameCharacters);
    // No place stays no place rather than becoming the placeholder name.
    if (!r.placeText.empty()) CleanName(r.placeText, kPlaceCharacters);
    record.remarkText = WellFormedUtf8(record.remarkText);
    RemoveApostrophes(record.remarkText);
    record.remarkFile = WellFormedUtf8(record.remarkFile);
}

}  // namespace tavrel
