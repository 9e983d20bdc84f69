#pragma once

#include <memory>

class QApplication;

namespace kelvane::shell {

// The QApplication, connected to the display. When no display can be opened
// (none set, or one that does not answer) the program ends here with status 1
// and a line of its own on standard error, where Qt would abort; when another
// platform asked for fails, with Qt's messages and a line of its own. Qt's
// options are taken out of argv, as QApplication does.
std::unique_ptr<QApplication> connectToDisplay(int& argc, char** argv);

}  // namespace kelvane::shell
