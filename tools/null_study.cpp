// Prints the null study of docs/research.md as a Markdown table:
// cmake --build build/release --target null_study && build/release/bin/null_study
#include <cstdio>

#include "research/null_study.h"

int main() {
    using namespace tavrel;
    const TNullStudyPlan plan;
    std::vector<TNullStudyRow> rows;
    std::string message;
    // Constant and false for the whole run, since nothing here can set it.
    const std::atomic<bool> go{false};
    // On failure only the message is printed, to stderr, and the exit status is 1 with no table.
    if (!RunNullStudy(plan, DefaultChartConfiguration(), go, rows, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    // Indexed by the row's grid cast to int, so the grids are expected as 0, 1 and 2.
    constexpr const char* kGridNames[] = {"palaces", "mansions", "signs"};
    std::printf("%zu births, %zu control moments, seed %u\n\n", plan.births, plan.samples,
                plan.seed);
    std::printf("| control | grid | cells | p < 0.05 | Bonferroni | q < 0.05 |\n");
    std::printf("|---|---|---:|---:|---:|---:|\n");
    for (const TNullStudyRow& row : rows) {
        // The percentage is the share of cells below 0.05: 5 of 120 cells prints 5 (4.2 %).
        std::printf(
            "| %s | %s | %zu | %zu (%.1f %%) | %zu | %zu |\n",
            std::string(ControlNameOf(row.control).name).c_str(),
            kGridNames[static_cast<int>(row.grid)], row.cells, row.belowFivePercent,
            100.0 * static_cast<double>(row.belowFivePercent) / static_cast<double>(row.cells),
            row.bonferroni, row.falseDiscovery);
    }
    return 0;
}
