/*
 * Implements UserPrompts with real Qt windows: message boxes widened so the caption and reasons
 * show whole, an optional second button, folders opened through the desktop's services, and Qt's
 * own file chooser in place of the native one.
 */
#pragma once

#include "UserPrompts.h"

namespace kelvane::shell {

// The real message boxes and file chooser.
class QtUserPrompts : public UserPrompts {
public:
    void showMessage(QWidget* owner, const QString& text, const QString& caption, PromptIcon icon,
        const QString& informative) override;
    bool showMessageOffering(QWidget* owner, const QString& text, const QString& caption, PromptIcon icon,
        const QString& informative, const QString& actionText) override;
    bool openFolder(const QString& folder) override;
    std::optional<QString> chooseFileToOpen(
        QWidget* owner, const QString& nameFilter, const QString& startFolder) override;
};

}  // namespace kelvane::shell
