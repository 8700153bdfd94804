#pragma once

#include <QStringList>

class QApplication;

namespace tavro {

// Runs the interactive program on an application the runner created; returns the exit code.
int runProgram(QApplication& app, const QStringList& arguments);

} // namespace tavro
