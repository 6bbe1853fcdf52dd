/*
 * Routes control errors to an installable reporter, or to a critical message box titled with the
 * application's display name while none is installed.
 */
#include "controls/errorreport.h"

#include <QApplication>
#include <QMessageBox>

namespace controls {

namespace {
ErrorReporter& reporter()
{
    static ErrorReporter r;
    return r;
}
}  // namespace

void reportError(QWidget* parent, const QString& text)
{
    if (reporter())
        reporter()(parent, text);
    else
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

void setErrorReporter(ErrorReporter r)
{
    reporter() = std::move(r);
}

}  // namespace controls
