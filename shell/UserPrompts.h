#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace kelvane::shell {

enum class PromptIcon {
    None,
    Information,
    Stop,
    Exclamation,
};

// Everything that asks the user something in a window of its own goes through
// here, so that tests can answer in place of a person.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // Modal to owner; returns once the user has closed the box. informative,
    // when not empty, is set on a line of its own under the text: why it came about.
    virtual void showMessage(
        QWidget* owner, const QString& text, const QString& caption, PromptIcon icon, const QString& informative) = 0;

    // The same box with a second button, actionText, beside OK: true when the
    // user closed the box with that button.
    virtual bool showMessageOffering(QWidget* owner, const QString& text, const QString& caption, PromptIcon icon,
        const QString& informative, const QString& actionText) = 0;

    // Shows folder in the desktop's file manager; false when nothing could show it.
    virtual bool openFolder(const QString& folder) = 0;

    // nameFilter in Qt's form, "Description (*.ext)", several separated by
    // ";;", the first chosen at the start; the chooser opens in
    // startFolder. The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFileToOpen(
        QWidget* owner, const QString& nameFilter, const QString& startFolder) = 0;
};

}  // namespace kelvane::shell
