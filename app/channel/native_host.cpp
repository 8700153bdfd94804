/*
 * Holds the program-wide host pointer; a lookup while it is null yields a function-local neutral
 * host instead.
 */
#include "channel/native_host.h"

#include "channel/null_native_host.h"

namespace tavro {

namespace {
NativeHost* registered = nullptr;
} // namespace

NativeHost& NativeHost::shared()
{
    static NullNativeHost none;
    return registered ? *registered : none;
}

void NativeHost::setShared(NativeHost* native)
{
    registered = native;
}

} // namespace tavro
