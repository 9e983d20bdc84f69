/*
 * Drives the real QtUserPrompts against live Qt dialogs. Each test shows and activates an owner
 * window, arms answerModal to inspect the box or file chooser once it is active and answer it by
 * key or mouse, then makes the blocking prompt call. The callback copies what it saw into locals
 * that are checked only after the call returns, so a box that never appears leaves answered false.
 * The message tests check text, caption, icon, owner, plain-text rendering, line fitting, width
 * and which button closed the box; the chooser test checks filters, title, start folder, mode and
 * the returned path.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include "ModalAnswer.h"
#include "QtUserPrompts.h"

using namespace kelvane::shell;

Q_DECLARE_METATYPE(PromptIcon)
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

// Handed to the chooser joined by ';;'; the first entry is expected to be selected and shown
// without its pattern.
const QStringList kFilters{QStringLiteral("Xilinx FPGA Package/Device Pinout Files (ASCII) (*.txt)"),
    QStringLiteral("Pinout files (*.txt *.csv *.xlsx *.xls)"), QStringLiteral("All files (*)")};

// Whether each line of the label's text fits its width unbroken.
bool eachLineFits(const QLabel* label)
{
    // A missing label counts as not fitting, so a box without an informative label fails the
    // check.
    if (!label)
        return false;
    for (const QString& line : label->text().split(u'\n')) {
        // Each line's pixel width in the label's own font against the width inside its margins;
        // e.g. a 310-pixel line in a 300-pixel contents rect fails.
        if (label->fontMetrics().horizontalAdvance(line) > label->contentsRect().width())
            return false;
    }
    return true;
}

}  // namespace

class QtUserPromptsTest : public QObject {
    Q_OBJECT

private slots:
    void messageBox_data();
    void messageBox();
    void secondButton_data();
    void secondButton();
    void chooser_data();
    void chooser();
};

void QtUserPromptsTest::messageBox_data()
{
    QTest::addColumn<PromptIcon>("icon");
    QTest::addColumn<QMessageBox::Icon>("boxIcon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");

    // Both texts end in a non-ASCII character, which must come back from the box unchanged.
    const QString success = QStringLiteral("File is Successfully Generated\uFF01");
    const QString notFound = QStringLiteral("File is Not Found\uFF01");
    QTest::newRow("plain") << PromptIcon::None << QMessageBox::NoIcon << success << QString();
    QTest::newRow("stop") << PromptIcon::Stop << QMessageBox::Critical << notFound << QString();
    QTest::newRow("stop with a reason") << PromptIcon::Stop << QMessageBox::Critical << notFound
                                        << QStringLiteral(
                                               "/home/engineer/pinouts/kvx16cs64-pinout.txt.csv: read-only file");
    // File names are the user's: markup in them is shown, never obeyed.
    QTest::newRow("names holding markup")
        << PromptIcon::Stop << QMessageBox::Critical
        << QStringLiteral("Disk full while accessing /home/engineer/<i>pins</i>.txt.csv.")
        << QStringLiteral("/home/engineer/<b>pins</b>.txt.csv: no space left on device");
    // Two lines of informative text, each long because of its path; each must fit the label's
    // width.
    QTest::newRow("information, files written on lines of their own")
        << PromptIcon::Information << QMessageBox::Information << success
        << QStringLiteral("Wrote /home/eng/kvx16.txt.csv (tab layout, 324 pins, 6 groups)\n"
                          "Wrote /home/eng/kvx16.txt.kicad_sym (symbol KVX16-CS64, 6 units)");
    QTest::newRow("exclamation") << PromptIcon::Exclamation << QMessageBox::Warning
                                 << QStringLiteral("Failed to launch help.") << QString();
}

void QtUserPromptsTest::messageBox()
{
    QFETCH(PromptIcon, icon);
    QFETCH(QMessageBox::Icon, boxIcon);
    QFETCH(QString, text);
    QFETCH(QString, informative);

    QWidget owner;
    owner.show();
    // An active owner is needed so the test can see the box parented to it and blocking it.
    QVERIFY(QTest::qWaitForWindowActive(&owner));

    bool answered = false;
    QString seenText, seenTitle, seenInformative;
    QMessageBox::Icon seenIcon{};
    QWidget* seenParent = nullptr;
    int seenWidth = 0;
    bool reasonOnOneLine = false;
    bool shownAsWritten = true;
    bool ownerEnabled = true;
    // Armed before showMessage, whose modal loop blocks; the callback runs from a timer inside
    // that loop and records everything before pressing Return, because the box is gone once the
    // call returns.
    answerModal<QMessageBox>(
        [&](QMessageBox* box) {
            seenText = box->text();
            seenInformative = box->informativeText();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            seenParent = box->parentWidget();
            seenWidth = box->width();
            // Found by object name; when absent, eachLineFits yields false and rows with a reason
            // fail.
            reasonOnOneLine = eachLineFits(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")));
            // A label renders its text as markup when told to, or when left to guess and the text looks like it.
            for (const auto* label : box->findChildren<QLabel*>()) {
                // A label is plain only if its format is PlainText or MarkdownText, or AutoText
                // with text Qt would not take for markup.
                const bool markup = label->textFormat() == Qt::RichText
                    || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                shownAsWritten = shownAsWritten && !markup;
            }
            // False while any window other than the owner is the active modal one, as the box is
            // while it is up.
            ownerEnabled = !QApplication::activeModalWidget() || QApplication::activeModalWidget() == &owner;
            // Return presses the default button, closing the box and letting showMessage return.
            QTest::keyClick(box, Qt::Key_Return);
        },
        &answered);
    QtUserPrompts().showMessage(&owner, text, QStringLiteral("Kelvane Ver0.01"), icon, informative);

    QVERIFY(answered);
    QCOMPARE(seenText, text);
    QCOMPARE(seenInformative, informative);
    // Every label must be plain, so the tags in the markup row appear as literal characters.
    QVERIFY(shownAsWritten);
    // The reason names a file: each line of it on one line, not broken inside the name.
    if (!informative.isEmpty())
        QVERIFY(reasonOnOneLine);
    // A title bar sets the caption in bold beside an icon and up to three
    // buttons, with margins, about a line each; a narrower box gets it cut.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // E.g. a bold caption 100 pixels wide with a 16-pixel line height needs a box at least 100 + 6
    // × 16 = 196 pixels wide.
    QVERIFY2(
        seenWidth >= title.horizontalAdvance(seenTitle) + 6 * title.height(), qPrintable(QString::number(seenWidth)));
    QCOMPARE(seenTitle, QStringLiteral("Kelvane Ver0.01"));
    QCOMPARE(seenIcon, boxIcon);
    QCOMPARE(seenParent, &owner);
    // The owner must have been blocked while the box was up.
    QVERIFY(!ownerEnabled);
}

void QtUserPromptsTest::secondButton_data()
{
    QTest::addColumn<bool>("pressIt");
    QTest::newRow("pressed") << true;
    QTest::newRow("OK instead") << false;
}

// The box offers a second button beside OK and tells which one closed it; Enter stays OK.
void QtUserPromptsTest::secondButton()
{
    QFETCH(bool, pressIt);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    bool answered = false;
    QStringList buttons;
    answerModal<QMessageBox>(
        [&](QMessageBox* box) {
            // Ampersands are dropped so mnemonic markers do not affect the comparison, and sorting
            // makes button order irrelevant.
            for (const QAbstractButton* button : box->buttons())
                buttons << button->text().remove(u'&');
            buttons.sort();
            QAbstractButton* offered = nullptr;
            // Matched by exact text; if no button matches, Return is pressed instead and the
            // 'pressed' row fails on the result.
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("Show in folder"))
                    offered = button;
            }
            if (pressIt && offered)
                QTest::mouseClick(offered, Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        },
        &answered);
    const bool pressed = QtUserPrompts().showMessageOffering(&owner,
        QStringLiteral("File is Successfully Generated\uFF01"), QStringLiteral("Kelvane Ver0.01"),
        PromptIcon::Information, QStringLiteral("Wrote /home/eng/a.txt.csv"), QStringLiteral("Show in folder"));
    QVERIFY(answered);
    QCOMPARE(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Show in folder")}));
    // True only when the offered button closed the box; Return gives OK and false.
    QCOMPARE(pressed, pressIt);
}

void QtUserPromptsTest::chooser_data()
{
    QTest::addColumn<QString>("select");  // relative to a folder holding pins.txt; empty: Cancel
    QTest::addColumn<bool>("chosen");

    QTest::newRow("an existing pinout file") << QStringLiteral("pins.txt") << true;
    // A name not yet on disk is still expected back as chosen.
    QTest::newRow("a file that does not exist yet") << QStringLiteral("later.txt") << true;
    QTest::newRow("cancelled") << QString() << false;
}

void QtUserPromptsTest::chooser()
{
    QFETCH(QString, select);
    QFETCH(bool, chosen);

    // The folder is removed when the test ends; pins.txt lies in it, while the chooser starts in a
    // fresh empty subfolder.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Away from where the test runs and from where the chooser was last.
    const QString startFolder = dir.filePath(QStringLiteral("start here"));
    QVERIFY(QDir().mkdir(startFolder));
    QFile pins(dir.filePath(QStringLiteral("pins.txt")));
    QVERIFY(pins.open(QIODevice::WriteOnly));
    // An empty file is enough, as only its existence matters.
    pins.close();
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));

    bool answered = false;
    QStringList filters;
    QWidget* parent = nullptr;
    QFileDialog::AcceptMode mode{};
    QString title, shownFilter, openedIn;
    answerModal<QFileDialog>(
        [&](QFileDialog* chooser) {
            filters = chooser->nameFilters();
            title = chooser->windowTitle();
            // If the combo box is not found, shownFilter stays empty and the filter comparison
            // fails.
            if (auto* types = chooser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                shownFilter = types->currentText();
            parent = chooser->parentWidget();
            mode = chooser->acceptMode();
            openedIn = chooser->directory().absolutePath();
            if (select.isEmpty()) {
                // Escape cancels, so chooseFileToOpen must return no value.
                QTest::keyClick(chooser, Qt::Key_Escape);
                return;
            }
            // As a person would: type the file's path into the name field, press Enter.
            auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            name->setFocus();
            // The full path is typed, so the chooser's current folder does not matter.
            QTest::keyClicks(name, dir.filePath(select));
            QTest::keyClick(name, Qt::Key_Return);
        },
        &answered);
    // The joined filters reach the chooser as one string; it is expected to split them back into
    // kFilters.
    const auto result = QtUserPrompts().chooseFileToOpen(&owner, kFilters.join(QStringLiteral(";;")), startFolder);

    QVERIFY(answered);
    QCOMPARE(filters, kFilters);
    QCOMPARE(shownFilter, QStringLiteral("Xilinx FPGA Package/Device Pinout Files (ASCII)"));
    QCOMPARE(title, QStringLiteral("Open"));
    QCOMPARE(parent, &owner);
    QCOMPARE(mode, QFileDialog::AcceptOpen);
    QCOMPARE(openedIn, startFolder);
    if (chosen) {
        QVERIFY(result.has_value());
        // Compared with the absolute form of the path that was typed.
        QCOMPARE(*result, QFileInfo(dir.filePath(select)).absoluteFilePath());
    } else {
        QVERIFY(!result.has_value());
    }
}

QTEST_MAIN(QtUserPromptsTest)
#include "QtUserPromptsTest.moc"
