#include "DisplayConnection.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>

#include "files/ShellQuote.h"

namespace kelvane::shell {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;

// The platform Qt is asked for, as QApplication reads it: the -platform option,
// else QT_QPA_PLATFORM; empty for Qt's own choice.
std::string platformAsked;

std::string platformAskedFor(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            return argv[i + 1];
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform ? platform : "";
}

// Qt's choice here is the X platform; only there does a failure to start mean a
// display that cannot be opened.
bool platformIsX()
{
    const std::string_view name(platformAsked);
    return name.empty() || name.substr(0, name.find(':')) == "xcb";
}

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

void writeToStandardError(const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
}

std::string formatted(QtMsgType type, const char* category, const QString& text)
{
    const QMessageLogContext context(nullptr, 0, nullptr, category);
    return qFormatLogMessage(type, context, text).toStdString() + '\n';
}

// Qt reports a platform it cannot start as fatal and aborts right after this
// returns. Where that is a display that cannot be opened, what it says is about
// its plugins, not for the user; anything else is Qt's to explain.
void holdWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        if (platformIsX()) {
            writeToStandardError(
                "kelvane: cannot open the dialog: " + displayFailure() + "; kelvane-convert converts without one\n");
        } else {
            std::string report;
            {
                const std::lock_guard<std::mutex> guard(heldLock);
                for (const HeldMessage& message : held)
                    report += formatted(message.type, message.category.constData(), message.text);
            }
            report += formatted(type, context.category, text);
            report += "kelvane: cannot open the dialog: Qt's platform " + kelvane::shellQuoteAlways(platformAsked)
                + " could not be started; kelvane-convert converts without one\n";
            writeToStandardError(report);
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
    platformAsked = platformAskedFor(argc, argv);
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

}  // namespace kelvane::shell
