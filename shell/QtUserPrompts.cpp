#include "QtUserPrompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QUrl>

namespace kelvane::shell {

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Stop:
        return QMessageBox::Critical;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The least width of a box whose title bar shows caption whole: window managers
// set it in a bold title font of their own, up to about a third larger than the
// text of the box, beside an icon and up to three buttons, and cut what does not fit.
int widthForCaption(const QString& caption)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 4 / 3);
    const QFontMetrics metrics(titleFont);
    const int button = 2 * metrics.height();
    return metrics.horizontalAdvance(caption) + 4 * button;
}

// The width of the longest of the text's lines.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Shows the box; true when it was closed with the button of actionText (none when empty).
bool runMessageBox(QWidget* owner, const QString& text, const QString& caption, PromptIcon icon,
    const QString& informative, const QString& actionText)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, owner);
    QPushButton* action = actionText.isEmpty() ? nullptr : box.addButton(actionText, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    // A box is a window of its own and would not inherit the owner's font,
    // which is the one known to hold the glyphs of our texts.
    if (owner)
        box.setFont(owner->font());
    // Texts name the user's files, which may hold anything that reads like markup.
    box.setTextFormat(Qt::PlainText);
    int width = widthForCaption(caption);
    if (!informative.isEmpty()) {
        box.setInformativeText(informative);
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
        // A reason names a file; broken inside the name it is hard to read, so
        // it gets a line of its own as far as a good part of the screen allows.
        const auto* iconLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        const int besideIcon =
            (iconLabel ? iconLabel->sizeHint().width() : 0) + 4 * box.fontMetrics().averageCharWidth();
        int most = 2 * width;
        if (const QScreen* screen = owner ? owner->screen() : box.screen())
            most = qMax(most, screen->availableGeometry().width() * 2 / 3);
        width = qMax(width, qMin(most, widestLine(box.fontMetrics(), informative) + besideIcon));
    }
    // The box sizes itself to its layout's least width; a row that is nothing
    // but width keeps the title bar from cutting the caption. Added last, as
    // setting texts lays the box out anew.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
            grid->columnCount());
    box.exec();
    return action && box.clickedButton() == action;
}

}  // namespace

void QtUserPrompts::showMessage(
    QWidget* owner, const QString& text, const QString& caption, PromptIcon icon, const QString& informative)
{
    runMessageBox(owner, text, caption, icon, informative, QString());
}

bool QtUserPrompts::showMessageOffering(QWidget* owner, const QString& text, const QString& caption, PromptIcon icon,
    const QString& informative, const QString& actionText)
{
    return runMessageBox(owner, text, caption, icon, informative, actionText);
}

bool QtUserPrompts::openFolder(const QString& folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

std::optional<QString> QtUserPrompts::chooseFileToOpen(
    QWidget* owner, const QString& nameFilter, const QString& startFolder)
{
    QFileDialog chooser(owner);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    // Whether the file exists is for the conversion to find out.
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setOption(QFileDialog::HideNameFilterDetails);
    // Desktop-native choosers cut the filter's name at its first parenthesis and
    // show no title; Qt's own shows both as meant, on every desktop.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setNameFilter(nameFilter);
    chooser.setDirectory(startFolder);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(chooser.selectedFiles().constFirst()).absoluteFilePath();
}

}  // namespace kelvane::shell
