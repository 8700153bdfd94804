#pragma once

#include <QNetworkInterface>
#include <cstdio>
#include <cstdlib>

namespace tavro {

// Ends the process at once unless it runs in a network namespace whose only interface that is up is
// loopback (tests/support/isolated-net makes one). Tests that start discovery call it first, so that running
// them by hand outside the namespace cannot send anything onto a real network.
inline void requireIsolatedNetwork()
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if ((flags & QNetworkInterface::IsUp) && !(flags & QNetworkInterface::IsLoopBack)) {
            std::fprintf(
                stderr,
                "refusing to run: interface %s is up. Run this test through CTest, which starts it in a "
                "network namespace of its own (tests/support/isolated-net).\n",
                qPrintable(i.name()));
            std::exit(3);
        }
    }
}

} // namespace tavro
