#pragma once

#include "core/result.h"

#include <QTest>

// How QCOMPARE prints a result and an error when they differ; found by argument-dependent lookup.
namespace tavro {

inline char* toString(const Error& error)
{
    return QTest::toString(QStringLiteral("Error(%1)").arg(error.text()));
}

inline char* toString(const Result<>& result)
{
    return result ? qstrdup("success") : toString(result.error());
}

} // namespace tavro
