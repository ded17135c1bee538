#pragma once
// The installer's road into a new project in window tests: the start window, New Project, a name
// and Enter; the home window the project opens in is shown.

#include <QString>

namespace shell {
class Form3;
}

namespace testsupport {

// The home window of the new project `name`, shown; none when the project did not open.
shell::Form3* newProjectFromStartWindow(const QString& name);

} // namespace testsupport
