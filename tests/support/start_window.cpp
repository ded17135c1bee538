/*
 * Drives the start window as a user would: it clicks the New Project label, types the name ending
 * in a carriage return and lets events run, then shows the loaded home window and returns it, or
 * null when none loaded.
 */
#include "support/start_window.h"

#include "platform/form.h"
#include "shell/form3.h"
#include "shell/form1.h"
#include "support/app_state.h"
#include "support/keys.h"

#include <QTest>

namespace testsupport {

shell::Form3* newProjectFromStartWindow(const QString& name) {
    shell::Form1* start = platform::Load<shell::Form1>();
    start->show();
    QTest::mouseClick(start->control(QStringLiteral("Label1(1)")), Qt::LeftButton);
    typeText(start->control(QStringLiteral("Text2")), name + QStringLiteral("\r"));
    processEvents();
    shell::Form3* home = platform::Loaded<shell::Form3>();
    if (home) home->show();
    return home;
}

} // namespace testsupport
