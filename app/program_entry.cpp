#include "program_entry.h"

#include <QApplication>
#include <QQuickWindow>
#include <QWidget>

namespace tavro {

int runProgram(QApplication& app, const QStringList& arguments)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("KELVANE TAVRO"));
    window.setStyleSheet(QStringLiteral("background-color: #0B0F14;"));
    window.resize(1100, 720);
    if (!arguments.contains(QStringLiteral("--background")))
        window.show();
    return app.exec();
}

} // namespace tavro
