/*
 * Records every prompt the code under test raises and answers it from queues the test fills
 * beforehand, so dialogs run without real boxes. Messages and chooser calls are appended to public
 * vectors in call order, while second-button and chooser answers are taken from the front of their
 * queues, one per call.
 */
#include "ScriptedPrompts.h"

#include <stdexcept>

namespace kelvane::shell {

void ScriptedPrompts::showMessage(
    QWidget* owner, const QString& text, const QString& caption, PromptIcon icon, const QString& informative)
{
    // The hook runs after recording, so it can already see this message.
    messages.push_back({owner, text, caption, icon, informative, {}});
    if (whileMessageShown)
        whileMessageShown();
}

bool ScriptedPrompts::showMessageOffering(QWidget* owner, const QString& text, const QString& caption, PromptIcon icon,
    const QString& informative, const QString& actionText)
{
    messages.push_back({owner, text, caption, icon, informative, actionText});
    if (whileMessageShown)
        whileMessageShown();
    // No scripted answer left means OK, reported as false.
    if (actionAnswers.empty())
        return false;
    const bool pressed = actionAnswers.front();
    actionAnswers.pop_front();
    return pressed;
}

bool ScriptedPrompts::openFolder(const QString& folder)
{
    openedFolders.push_back(folder);
    // Only recorded; nothing is opened and success is reported every time.
    return true;
}

std::optional<QString> ScriptedPrompts::chooseFileToOpen(
    QWidget* owner, const QString& nameFilter, const QString& startFolder)
{
    chooserFolders.push_back(startFolder);
    chooserFilters.push_back(nameFilter);
    chooserOwners.push_back(owner);
    // Unlike the button queue, a missing chooser answer is an error; the arguments are recorded
    // before the throw.
    if (chooserAnswers.empty())
        throw std::logic_error("file chooser shown with no answer scripted");
    auto answer = chooserAnswers.front();
    chooserAnswers.pop_front();
    return answer;
}

}  // namespace kelvane::shell
