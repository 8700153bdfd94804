// A fuzz target runs its parser millions of times: the info lines the program logs for each input would
// drown what the fuzzer itself reports, and writing them costs most of the time. Warnings still show.

#include <QLoggingCategory>

namespace {
const bool quiet = [] {
    QLoggingCategory::setFilterRules(QStringLiteral("tavro.*.info=false"));
    return true;
}();
} // namespace
