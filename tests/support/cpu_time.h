#pragma once

// CPU time used so far, user and system together, in seconds: of this process, of the calling thread, or of
// another process (0 when it cannot be read, for instance once it has ended).

#include <QtGlobal>

namespace tavro::test {

double processCpuSeconds();
double processCpuSeconds(qint64 pid);
double threadCpuSeconds();

} // namespace tavro::test
