#pragma once

// Driving Qt's own file dialog, which stands in for the desktop's open panel in tests.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace tavro::test {

// The open panel of this process once it shows; null before.
inline QFileDialog* shownFileDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Types into the panel's name field, as the user would (selectFile leaves a focused field alone).
inline void typeFileName(QFileDialog* panel, const QString& text)
{
    auto* field = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    field->setText(text);
}

} // namespace tavro::test
