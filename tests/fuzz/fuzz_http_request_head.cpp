// The head of an HTTP request on the host's session port, before anyone is admitted.

#include "core/http_request_head.h"

#include <QByteArrayView>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)HttpRequestHead::parse(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
