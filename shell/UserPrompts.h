#pragma once

#include <optional>

#include <QString>

class QWidget;

enum class PromptIcon {
    None,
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

    // nameFilter in Qt's form, "Description (*.ext)"; the chooser opens in
    // startFolder. The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFileToOpen(
        QWidget* owner, const QString& nameFilter, const QString& startFolder) = 0;
};
