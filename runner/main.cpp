#include "program_entry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvane-tavro"));
    QApplication::setApplicationDisplayName(QStringLiteral("KELVANE TAVRO"));
    return tavro::runProgram(app, app.arguments());
}
