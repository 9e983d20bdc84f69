/*
 * A QDialog run through OK/Cancel hooks. On the first show, showEvent runs OnInitDialog, whose
 * default loads members into controls through UpdateData(false); it then focuses the first control
 * that takes tab focus and centres the dialog. OK takes the controls into members and accepts only
 * when that succeeds. Escape goes through reject to OnCancel. Failures are turned into a prompt
 * through describeFailure and the UserPrompts passed in, so the dialog stays open.
 */
#include "ModalDialog.h"

#include <QKeyEvent>
#include <QScreen>

#include "ApplicationName.h"
#include "DataExchange.h"
#include "FailureReport.h"
#include "UserPrompts.h"

namespace kelvane::shell {

ModalDialog::ModalDialog(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , prompts_(prompts)
{
}

int ModalDialog::DoModal()
{
    // Anything other than Accepted, such as a window closed by its frame, counts as Cancel.
    return exec() == QDialog::Accepted ? Ok : Cancel;
}

bool ModalDialog::UpdateData(bool takeIn)
{
    try {
        DataExchange exchange(takeIn);
        DoDataExchange(exchange);
        return true;
    } catch (...) {
        // The box always uses the exclamation icon, whatever the report's own icon. When no report
        // comes back, nothing is shown, but the exchange still returns false.
        const auto report = describeFailure(std::current_exception());
        if (report)
            prompts_.showMessage(this, report->text, applicationName(), PromptIcon::Exclamation, report->informative);
        return false;
    }
}

void ModalDialog::reject()
{
    OnCancel();
}

void ModalDialog::DoDataExchange(DataExchange&) {}

bool ModalDialog::OnInitDialog()
{
    // The exchange's result is ignored, so the first control gets the focus even when loading
    // failed.
    UpdateData(false);
    return true;
}

void ModalDialog::OnOK()
{
    // When the exchange fails, the dialog stays open so the user can correct the field.
    if (UpdateData(true))
        QDialog::accept();
}

void ModalDialog::OnCancel()
{
    QDialog::reject();
}

void ModalDialog::runCommand(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        showFailure(std::current_exception());
    }
}

void ModalDialog::showFailure(std::exception_ptr failure)
{
    // Showing can fail too (no memory left for the box); the dialog must still stay.
    try {
        if (const auto report = describeFailure(failure))
            prompts_.showMessage(this, report->text, applicationName(), report->icon, report->informative);
    } catch (...) {
    }
}

void ModalDialog::showEvent(QShowEvent* event)
{
    // Guards against a dialog hidden and shown again running OnInitDialog or being re-centred a
    // second time.
    if (!initialised_) {
        initialised_ = true;
        bool focusFirst = false;
        // When OnInitDialog throws, focusFirst stays false and the failure is shown.
        runCommand([&] { focusFirst = OnInitDialog(); });
        if (focusFirst) {
            // Walks the focus chain from the widget after the dialog until it wraps back to the
            // dialog itself.
            for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
                if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled()) {
                    next->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
        }
        centreOnScreen();
    }
    QDialog::showEvent(event);
}

void ModalDialog::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out; F1 with Shift, Ctrl or another modifier goes on to QDialog.
    if (event->key() == Qt::Key_F1 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // No help engine here and no help content: say so, as a failed launch would.
        runCommand([this] {
            prompts_.showMessage(
                this, QStringLiteral("Failed to launch help."), applicationName(), PromptIcon::Exclamation, QString());
        });
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModalDialog::centreOnScreen()
{
    // With no screen, the dialog keeps the position it had.
    if (const QScreen* screen = this->screen()) {
        // Using the frame rather than the client geometry centres the title bar along with the
        // contents.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace kelvane::shell
