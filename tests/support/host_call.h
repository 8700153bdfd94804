#pragma once

// Calls on the host method channel from a test, waiting for the reply.

#include "channel/host_channel.h"

#include <QCoroTask>

namespace tavro::test {

inline HostReply callHost(HostChannel& channel, const QString& method, const QVariant& argument = {})
{
    return QCoro::waitFor(channel.call(method, argument));
}

} // namespace tavro::test
