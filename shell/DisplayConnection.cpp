#include "DisplayConnection.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <QApplication>

#include "files/ShellQuote.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;

std::string displayFailure()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x && *x)
        return "the X display " + kelvane::shellQuoteAlways(x) + " does not answer";
    if (wayland && *wayland)
        return "the Wayland display " + kelvane::shellQuoteAlways(wayland) + " could not be opened";
    return "there is no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

// Qt reports a display it cannot open as fatal and aborts right after this
// returns; what it says before that is about its plugins, not for the user.
void holdWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const std::string line =
            "kelvane: cannot open the dialog: " + displayFailure() + "; kelvane-convert converts without one\n";
        std::size_t written = 0;
        while (written < line.size()) {
            const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        // Nothing half-built may be torn down on the way out.
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> guard(heldLock);
    held.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

std::unique_ptr<QApplication> connectToDisplay(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileConnecting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);

    std::vector<HeldMessage> messages;
    {
        const std::lock_guard<std::mutex> guard(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return application;
}
