// Starting Qt for the program: a missing display is told in one line, and the texts that Qt
// draws itself (context menus, standard dialogs, accessibility names) are Japanese, as the rest
// of the interface.
#pragma once

#include <QApplication>
#include <memory>

namespace kirametoro {

// Creates the application object on Qt's own choice of platform. Where that platform cannot
// start (no display to connect to), prints one line saying so and ends the process with status 1.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);

// Loads Qt's own Japanese translations, whatever the locale. Returns whether they were found.
bool InstallQtJapanese(QApplication& application);

}  // namespace kirametoro
