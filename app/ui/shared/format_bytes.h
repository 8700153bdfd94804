#pragma once

#include <QString>

namespace tavro {

// A byte count or a rate (bytes per second) as the transfer rows show it: "{n} B" below 1024 (cut to a whole
// number), "{x} KB" and "{x} MB" with one decimal below 1 MiB and 1 GiB, "{x} GB" with two decimals above.
// The decimal is rounded, so 1,048,575 reads "1024.0 KB". A negative or non-finite amount reads "0 B".
QString formatBytes(double n);

} // namespace tavro
