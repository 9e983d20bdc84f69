#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "UserPrompts.h"

namespace kelvane::shell {

// Answers in place of the user and remembers what was asked.
class ScriptedPrompts : public UserPrompts {
public:
    struct Message {
        QWidget* owner;
        QString text;
        QString caption;
        PromptIcon icon;
        QString informative;
        // The second button offered beside OK; empty when none.
        QString action;
    };

    void showMessage(QWidget* owner, const QString& text, const QString& caption, PromptIcon icon,
        const QString& informative) override;
    bool showMessageOffering(QWidget* owner, const QString& text, const QString& caption, PromptIcon icon,
        const QString& informative, const QString& actionText) override;
    bool openFolder(const QString& folder) override;
    std::optional<QString> chooseFileToOpen(
        QWidget* owner, const QString& nameFilter, const QString& startFolder) override;

    std::vector<Message> messages;
    // Runs while a message is up, as the user would look around before closing it.
    std::function<void()> whileMessageShown;
    // One answer per box that offers a second button: true presses it. None left: OK.
    std::deque<bool> actionAnswers;
    std::vector<QString> openedFolders;

    // One answer per chooser shown: a full path for OK, nothing for Cancel.
    std::deque<std::optional<QString>> chooserAnswers;
    std::vector<QString> chooserFilters;
    std::vector<QWidget*> chooserOwners;
    std::vector<QString> chooserFolders;
};

}  // namespace kelvane::shell
