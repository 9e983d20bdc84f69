/*
 * Exercises CKelvaneDlg on its own, one slot per behaviour, with every box, file chooser and
 * folder opening routed through a ScriptedPrompts recorder that answers from queued replies and
 * logs the texts, filters, folders and owners it was given. ShownDialog shows a dialog and finds
 * its controls by object name, and PinoutFolder lays down the worked-example pinout and its
 * expected CSV, so results are compared byte for byte. init() clears the saved output settings
 * before each slot, because the symbol-library choice outlives a dialog. Helpers in anonymous
 * namespaces drag, drop, paste and expand folder placeholders; cases that change the current
 * folder, the style or the file size limit put them back.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "Application.h"
#include "ConverterInProcess.h"
#include "CKelvaneDlg.h"
#include "EtchedGroupBox.h"
#include "OutputSettings.h"
#include "Files.h"
#include "ScriptedPrompts.h"
#include "TypeText.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"
#include "files/TextLineWriter.h"

using namespace kelvane::shell;

// Needed for addColumn<PromptIcon> and QFETCH of PromptIcon in the data-driven cases.
Q_DECLARE_METATYPE(PromptIcon)

using kelvane::test::fileExists;
using kelvane::test::fixturePath;
using kelvane::test::readFile;
using kelvane::test::TempDir;
using kelvane::test::writeFile;

namespace {

// Both outcome texts end in U+FF01 rather than an ASCII exclamation mark, so a plain "!" fails
// every comparison.
const QString kSuccess = QStringLiteral("File is Successfully Generated\uFF01");
const QString kNotFound = QStringLiteral("File is Not Found\uFF01");
// Caption of the dialog's own outcome boxes; boxes raised at the application level carry
// kApplicationName instead.
const QString kCaption = QStringLiteral("Kelvane Ver0.01");
// The exact filter string the chooser must be handed, entries split by ";;"; its first entry is
// also the pinout group's title.
const QString kChooserFilters =
    QStringLiteral("Xilinx FPGA Package/Device Pinout Files (ASCII) (*.txt);;"
                   "Pinout files (*.txt *.csv *.xlsx *.xls *.zip);;Intel/Altera Pin-Out Files (*.txt);;"
                   "Lattice Pinout Files (*.csv);;Vendor archives (*.zip);;All files (*)");
// The test program's file name stands in for the application's.
const QString kApplicationName = QStringLiteral("shell_dialog_tests");

// toStdString gives UTF-8, the form the test helpers take paths in, which keeps the non-ASCII
// folder cases working.
std::string local(const QString& path)
{
    return path.toStdString();
}

// A shown, active dialog with its controls at hand.
struct ShownDialog {
    // prompts is declared before dialog, so it is already constructed when the dialog is built
    // with it; an empty startPath leaves the field blank.
    explicit ShownDialog(std::u16string startPath = {})
        : dialog(prompts, std::move(startPath))
    {
    }

    ScriptedPrompts prompts;
    CKelvaneDlg dialog;
    // These lookups run after the dialog is built, because they are declared after it; a missing
    // object name gives null.
    QPushButton* exit = dialog.findChild<QPushButton*>("exitButton");
    QLineEdit* field = dialog.findChild<QLineEdit*>("pinoutPathEdit");
    QPushButton* genCsv = dialog.findChild<QPushButton*>("genCsvButton");
    QPushButton* browse = dialog.findChild<QPushButton*>("browseButton");
    QCheckBox* symbolLibrary = dialog.findChild<QCheckBox*>("symbolLibraryCheck");
    QComboBox* packages = dialog.findChild<QComboBox*>("packageList");

    // False when any control was not found or the window never became active, so
    // QVERIFY(shown.show()) stops a case before a null control is used.
    bool show()
    {
        dialog.show();
        return exit && field && genCsv && browse && symbolLibrary && packages && QTest::qWaitForWindowActive(&dialog);
    }
};

// A pinout file of the worked example in a fresh folder.
struct PinoutFolder {
    // dir comes first so that pinout, initialised next, can name a file inside it.
    TempDir dir;
    QString pinout = QString::fromStdString(dir.file("board.txt"));
    std::string expectedCsv = readFile(fixturePath("worked-example.expected.csv"));

    // Writes a copy of the fixture as board.txt; nothing is converted yet.
    PinoutFolder() { writeFile(local(pinout), readFile(fixturePath("worked-example.txt"))); }
    // The CSV sits beside its input with ".csv" appended, e.g. ".../board.txt" gives
    // ".../board.txt.csv".
    std::string csvOf(const QString& path) const { return local(path) + ".csv"; }
};

}  // namespace

class KelvaneDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void startsEmptyWithFocusOnExit();
    void looksAsLaidOut();
    void tabOrderRunsThroughTheControls();
    void endsWith_data();
    void endsWith();
    void browseSetsTheField_data();
    void browseSetsTheField();
    void convertsTheShownPath_data();
    void convertsTheShownPath();
    void typedPathWinsOverBrowsedOne();
    void outcomeMessage_data();
    void outcomeMessage();
    void escapingFailureIsShownAndDialogStays();
    void outcomeBoxSaysWhatHappened_data();
    void outcomeBoxSaysWhatHappened();
    void showInFolderIsOnlyOffered();
    void droppedFileIsChosen_data();
    void droppedFileIsChosen();
    void droppedFileWithANameThatIsNotUtf8IsConverted();
    void dropsOtherThanOneLocalFileAreRefused_data();
    void dropsOtherThanOneLocalFileAreRefused();
    void f1ReportsThatHelpCannotStart();
    void pastedPathIsTakenAsMeant_data();
    void pastedPathIsTakenAsMeant();
    void chooserOpensWhereThePathPoints_data();
    void chooserOpensWhereThePathPoints();
    void enterConvertsOnceAFileIsChosen_data();
    void enterConvertsOnceAFileIsChosen();
    void refusalShowsItsReasonUnderTheMessage_data();
    void refusalShowsItsReasonUnderTheMessage();
    void symbolLibraryIsWrittenAsTheConverterWritesIt_data();
    void symbolLibraryIsWrittenAsTheConverterWritesIt();
    void symbolLibraryChoiceIsRemembered();
    void packagesOfTheFileAreListed_data();
    void packagesOfTheFileAreListed();
    void spreadsheetIsReadAsItsTable();
    void damagedSpreadsheetIsAFailure();
    void archiveIsConvertedIntoItsFolder_data();
    void archiveIsConvertedIntoItsFolder();
    void severalStartFilesGiveOneBox_data();
    void severalStartFilesGiveOneBox();
    void groupFrameTouchesNoControl_data();
    void groupFrameTouchesNoControl();
};

// Each test starts with the output choices a new user has.
void KelvaneDialogTest::init()
{
    // Without this, a check box ticked in one slot would start ticked in the next.
    forgetOutputSettings();
}

void KelvaneDialogTest::startsEmptyWithFocusOnExit()
{
    ShownDialog shown;
    QVERIFY(shown.show());
    QCOMPARE(shown.field->text(), QString());
    // Focus starts on Exit, so Enter right after start ends the dialog (see endsWith).
    QCOMPARE(QApplication::focusWidget(), shown.exit);
    // A focused push button is the one Enter presses; elsewhere it is Gen CSV.
    QVERIFY(shown.exit->isDefault());
    shown.field->setFocus();
    // With focus in the field, Enter converts instead of closing.
    QVERIFY(shown.genCsv->isDefault());
    QVERIFY(!shown.exit->isDefault());
}

void KelvaneDialogTest::looksAsLaidOut()
{
    ShownDialog shown;
    QVERIFY(shown.show());
    const CKelvaneDlg& dialog = shown.dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kelvane  ver0.01"));
    QCOMPARE(shown.exit->text(), QStringLiteral("Exit"));
    QCOMPARE(shown.genCsv->text(), QStringLiteral("Gen CSV"));
    QCOMPARE(shown.browse->text(), QStringLiteral("..."));
    const auto* group = dialog.findChild<QGroupBox*>("pinoutGroup");
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("Xilinx FPGA Package/Device Pinout Files (ASCII) (*.txt)"));

    const Qt::WindowFlags flags = dialog.windowFlags();
    // Only a title bar: no close, minimise or maximise button and no system menu.
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    // Equal minimum and maximum sizes make the dialog fixed in size.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!dialog.parentWidget());

    // The template's proportions: 253 by 90 units, a unit a quarter of the
    // average character wide and an eighth of a line high.
    const QFontMetrics metrics(dialog.font());
    // 253 units of a quarter character come to about 63 characters and 90 eighth-line units to
    // about 11 lines; the checks use 50 and 9 as lower bounds.
    QVERIFY(dialog.width() > 50 * metrics.averageCharWidth());
    QVERIFY(dialog.height() > 9 * metrics.height());
    for (QWidget* control :
        {static_cast<QWidget*>(shown.exit), static_cast<QWidget*>(shown.field), static_cast<QWidget*>(shown.genCsv),
            static_cast<QWidget*>(shown.browse), static_cast<QWidget*>(shown.symbolLibrary)})
        QVERIFY2(dialog.rect().contains(control->geometry()), qPrintable(control->objectName()));
    QVERIFY(group->geometry().contains(shown.field->geometry()));
    QVERIFY(group->geometry().contains(shown.browse->geometry()));
    QVERIFY(shown.genCsv->geometry().right() < shown.exit->geometry().left());
    QCOMPARE(shown.symbolLibrary->text(), QStringLiteral("Also write a KiCad symbol library (.kicad_sym)"));
    QVERIFY(shown.symbolLibrary->geometry().top() > shown.exit->geometry().bottom());
    // The check box is at least as wide as its text needs, so the label is not cut.
    QVERIFY(shown.symbolLibrary->sizeHint().width() <= shown.symbolLibrary->width());
    // The package list stays hidden until a file of several packages is chosen.
    QVERIFY(!shown.packages->isVisible());

    // Song-style text and the fullwidth mark of the messages must have glyphs.
    QVERIFY(metrics.inFontUcs4(0xFF01));
    QVERIFY(metrics.inFontUcs4(0x5B8B));

    const QIcon icon = dialog.windowIcon();
    for (int size : {16, 32, 48})
        QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    QCOMPARE(icon.availableSizes().size(), 3);
}

void KelvaneDialogTest::tabOrderRunsThroughTheControls()
{
    ShownDialog shown;
    QVERIFY(shown.show());
    // The output choices come last, after the controls that were there before them.
    const QList<QWidget*> forward{shown.field, shown.genCsv, shown.browse, shown.symbolLibrary, shown.exit};
    // Starting from Exit, which holds focus at start, each Tab moves one control on and the fifth
    // wraps back to Exit.
    for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // Shift+Tab walks the same cycle backwards, again ending on Exit.
    const QList<QWidget*> backward{shown.symbolLibrary, shown.browse, shown.genCsv, shown.field, shown.exit};
    for (QWidget* expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void KelvaneDialogTest::endsWith_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("clickExit");
    QTest::addColumn<int>("result");

    // Enter right after start presses the focused Exit and gives Ok; Escape always gives Cancel,
    // even with text typed.
    QTest::newRow("Enter right after start") << QString() << int(Qt::Key_Return) << false << int(ModalDialog::Ok);
    QTest::newRow("Escape right after start") << QString() << int(Qt::Key_Escape) << false << int(ModalDialog::Cancel);
    QTest::newRow("Escape with a typed path")
        << QStringLiteral("/nowhere/x.txt") << int(Qt::Key_Escape) << false << int(ModalDialog::Cancel);
    // The key column is unused when Exit is clicked.
    QTest::newRow("Exit clicked with a typed path")
        << QStringLiteral("/nowhere/x.txt") << 0 << true << int(ModalDialog::Ok);
}

void KelvaneDialogTest::endsWith()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, clickExit);
    QFETCH(int, result);

    ShownDialog shown;
    bool driven = false;
    // DoModal blocks in its own event loop, so the input is sent from a zero-delay timer that runs
    // inside that loop.
    QTimer::singleShot(0, &shown.dialog, [&] {
        if (!QTest::qWaitForWindowActive(&shown.dialog))
            return shown.dialog.done(QDialog::Rejected);
        if (!typed.isEmpty()) {
            typeText(shown.field, typed);
            // Focus goes back to Exit after typing, so the key is sent from the same control as in
            // the rows without typing.
            shown.exit->setFocus();
        }
        if (clickExit)
            QTest::mouseClick(shown.exit, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        driven = true;
    });
    QCOMPARE(shown.dialog.DoModal(), result);
    QVERIFY(driven);
    QVERIFY(!shown.dialog.isVisible());
    // Ending the dialog never raises a box, even with a path to no file in the field.
    QVERIFY(shown.prompts.messages.empty());
}

void KelvaneDialogTest::browseSetsTheField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("chooserOk");
    QTest::addColumn<bool>("expectChosen");

    // Cancel leaves the field as it was; OK replaces whatever was there.
    QTest::newRow("OK on an empty field") << QString() << true << true;
    QTest::newRow("OK replaces typed text") << QStringLiteral("typed-elsewhere.txt") << true << true;
    QTest::newRow("Cancel keeps typed text") << QStringLiteral("typed") << false << false;
    QTest::newRow("Cancel on an empty field") << QString() << false << false;
}

void KelvaneDialogTest::browseSetsTheField()
{
    QFETCH(QString, typed);
    QFETCH(bool, chooserOk);
    QFETCH(bool, expectChosen);

    PinoutFolder folder;
    // The typed path is a second real copy next to board.txt, e.g. ".../board.txt-typed", so
    // converting it can be told apart from converting board.txt.
    const QString typedPath = typed.isEmpty() ? QString() : folder.pinout + "-" + typed;
    if (!typed.isEmpty())
        writeFile(local(typedPath), readFile(local(folder.pinout)));

    ShownDialog shown;
    QVERIFY(shown.show());
    // One queued answer for the one browse; nullopt plays the user cancelling the chooser.
    shown.prompts.chooserAnswers.push_back(chooserOk ? std::optional<QString>(folder.pinout) : std::nullopt);
    typeText(shown.field, typedPath);
    QTest::mouseClick(shown.browse, Qt::LeftButton);

    // The chooser was opened once, with the full filter list, and owned by the dialog.
    QCOMPARE(shown.prompts.chooserFilters.size(), std::size_t(1));
    QCOMPARE(shown.prompts.chooserFilters[0], kChooserFilters);
    QCOMPARE(shown.prompts.chooserOwners[0], &shown.dialog);
    const QString expectedField = expectChosen ? folder.pinout : typedPath;
    QCOMPARE(shown.field->text(), expectedField);

    // What the field shows is what gets converted.
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);
    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    // An empty field gives "not found" and writes nothing.
    QCOMPARE(shown.prompts.messages[0].text, expectedField.isEmpty() ? kNotFound : kSuccess);
    if (!expectedField.isEmpty())
        QCOMPARE(readFile(folder.csvOf(expectedField)), folder.expectedCsv);
    // When the chooser's file was not taken, board.txt must not have been converted.
    if (expectedField != folder.pinout)
        QVERIFY(!fileExists(folder.csvOf(folder.pinout)));
}

void KelvaneDialogTest::convertsTheShownPath_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("folderName");

    QTest::newRow("Gen CSV clicked") << QStringLiteral("click") << QString();
    QTest::newRow("Enter in the field") << QStringLiteral("enter in field") << QString();
    QTest::newRow("Enter on the focused Gen CSV") << QStringLiteral("enter on button") << QString();
    QTest::newRow("Space on the focused Gen CSV") << QStringLiteral("space on button") << QString();
    // A folder name with a blank and characters outside ASCII, so the path has to survive encoding
    // on its way to the converter.
    QTest::newRow("path outside ASCII") << QStringLiteral("enter in field") << QStringLiteral("引脚 表");
}

void KelvaneDialogTest::convertsTheShownPath()
{
    QFETCH(QString, trigger);
    QFETCH(QString, folderName);

    TempDir dir;
    QString folder = QString::fromStdString(dir.path());
    if (!folderName.isEmpty()) {
        folder += "/" + folderName;
        QVERIFY(QDir().mkpath(folder));
    }
    const QString pinout = folder + "/pins.txt";
    writeFile(local(pinout), readFile(fixturePath("worked-example.txt")));
    const std::string csv = local(pinout) + ".csv";
    const std::string expectedCsv = readFile(fixturePath("worked-example.expected.csv"));

    ShownDialog shown;
    QVERIFY(shown.show());
    bool csvPresentWhileShown = false;
    shown.prompts.whileMessageShown = [&] { csvPresentWhileShown = fileExists(csv); };
    typeText(shown.field, pinout);

    auto press = [&] {
        if (trigger == "click") {
            QTest::mouseClick(shown.genCsv, Qt::LeftButton);
        } else if (trigger == "enter in field") {
            shown.field->setFocus();
            QTest::keyClick(shown.field, Qt::Key_Return);
        } else {
            // Tab from the field must reach Gen CSV before Enter or Space presses it.
            shown.field->setFocus();
            QTest::keyClick(shown.field, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), shown.genCsv);
            QTest::keyClick(shown.genCsv, trigger == "space on button" ? Qt::Key_Space : Qt::Key_Return);
        }
    };

    // Two rounds on one dialog; messages pile up, so round n expects n boxes.
    for (int round = 1; round <= 2; ++round) {
        press();
        QCOMPARE(shown.prompts.messages.size(), std::size_t(round));
        const auto& message = shown.prompts.messages.back();
        QCOMPARE(message.text, kSuccess);
        QCOMPARE(message.caption, kCaption);
        QCOMPARE(message.icon, PromptIcon::Information);
        QCOMPARE(message.owner, &shown.dialog);
        QVERIFY(csvPresentWhileShown);
        QCOMPARE(readFile(csv), expectedCsv);
        QVERIFY(shown.dialog.isVisible());
        QCOMPARE(shown.field->text(), pinout);
        // The second press converts again from scratch.
        QVERIFY(QFile::remove(QString::fromStdString(csv)));
    }
}

void KelvaneDialogTest::typedPathWinsOverBrowsedOne()
{
    PinoutFolder folder;
    const QString typed = folder.pinout + "-typed.txt";
    writeFile(local(typed), readFile(local(folder.pinout)));

    ShownDialog shown;
    QVERIFY(shown.show());
    shown.prompts.chooserAnswers.push_back(folder.pinout);
    QTest::mouseClick(shown.browse, Qt::LeftButton);
    // The browsed path is selected, so typing replaces it instead of appending to it.
    shown.field->selectAll();
    typeText(shown.field, typed);
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, kSuccess);
    QCOMPARE(readFile(folder.csvOf(typed)), folder.expectedCsv);
    // Only the typed file is converted; the browsed board.txt gets no CSV.
    QVERIFY(!fileExists(folder.csvOf(folder.pinout)));
}

void KelvaneDialogTest::outcomeMessage_data()
{
    QTest::addColumn<QString>("fieldText");  // "%1" stands for a folder holding the worked example as board.txt
    QTest::addColumn<QString>("text");
    QTest::addColumn<PromptIcon>("icon");
    QTest::addColumn<QString>("csvWritten");

    QTest::newRow("pinout converted") << QStringLiteral("%1/board.txt") << kSuccess << PromptIcon::Information
                                      << QStringLiteral("%1/board.txt.csv");
    // A missing file, an empty field and a folder all give "not found" with the Stop icon and no
    // CSV.
    QTest::newRow("no such file") << QStringLiteral("%1/missing.txt") << kNotFound << PromptIcon::Stop << QString();
    QTest::newRow("empty field") << QString() << kNotFound << PromptIcon::Stop << QString();
    QTest::newRow("a folder") << QStringLiteral("%1") << kNotFound << PromptIcon::Stop << QString();
    // A bare name resolves against the current folder, which the test points at the pinout's
    // folder.
    QTest::newRow("relative path") << QStringLiteral("board.txt") << kSuccess << PromptIcon::Information
                                   << QStringLiteral("%1/board.txt.csv");
}

void KelvaneDialogTest::outcomeMessage()
{
    QFETCH(QString, fieldText);
    QFETCH(QString, text);
    QFETCH(PromptIcon, icon);
    QFETCH(QString, csvWritten);

    PinoutFolder folder;
    const QString base = QString::fromStdString(folder.dir.path());
    const QString previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(base));
    // The guard puts the current folder back on any return, including one from a failed QCOMPARE.
    auto restore = qScopeGuard([&] { QDir::setCurrent(previousDir); });

    ShownDialog shown;
    QVERIFY(shown.show());
    // Only rows with a placeholder are filled in; arg on a string without one would draw a Qt
    // warning.
    typeText(shown.field, fieldText.contains("%1") ? fieldText.arg(base) : fieldText);
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, text);
    QCOMPARE(shown.prompts.messages[0].caption, kCaption);
    QCOMPARE(shown.prompts.messages[0].icon, icon);
    // Exactly one CSV, named after the input, for a success and none otherwise; QFileInfo takes
    // the name without filling in %1.
    const QStringList written = QDir(base).entryList({"*.csv"}, QDir::Files);
    if (csvWritten.isEmpty()) {
        QVERIFY2(written.isEmpty(), qPrintable(written.join(' ')));
    } else {
        QCOMPARE(written, QStringList{QFileInfo(csvWritten).fileName()});
        QCOMPARE(readFile(local(csvWritten.arg(base))), folder.expectedCsv);
    }
}

void KelvaneDialogTest::escapingFailureIsShownAndDialogStays()
{
    TempDir dir;
    const QString pinout = QString::fromStdString(dir.file("large.txt"));
    std::string pins = "Device/Package big\n\n";
    // Its CSV fills the write buffer twice, so the disk fills while rows are written.
    // Rows of its own rather than test::pinoutWithRows: the last one is checked below.
    for (int i = 0; i < 60000; ++i)
        pins += "P" + std::to_string(i) + "\t" + std::to_string(i / 3000) + "\tIO_L" + std::to_string(i) + " \n";
    // The pinout is written before the size limit is set, so only the CSV can hit it.
    writeFile(local(pinout), pins);

    ShownDialog shown;
    QVERIFY(shown.show());
    typeText(shown.field, pinout);
    // The application routes the failed release of the unfinished CSV to a box.
    Application application(shown.prompts);

    // A file size limit makes the CSV's writes fail as on a full disk.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit limit = previousLimit;
    // A soft limit of 4096 bytes, well under the CSV's size.
    limit.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);
    // The limit and the handler are restored straight after the click, before any check can return
    // early and leave them in place.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    std::signal(SIGXFSZ, previousHandler);

    // The unfinished CSV is dropped, not released: one box, and no CSV.
    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    // A single box and no CSV: the partial file is removed, and dropping it raises no second box.
    QVERIFY(!fileExists(local(pinout) + ".csv"));
    const auto& failure = shown.prompts.messages[0];
    QCOMPARE(failure.text, QStringLiteral("Disk full while accessing %1.csv.").arg(pinout));
    // The system's own word, under the message.
    QCOMPARE(failure.informative, QStringLiteral("file too large"));
    // This box comes from the application layer, so it carries the program's name and not
    // kCaption.
    QCOMPARE(failure.caption, kApplicationName);
    QCOMPARE(failure.icon, PromptIcon::Stop);
    QCOMPARE(failure.owner, &shown.dialog);
    QVERIFY(shown.dialog.isVisible());
    QCOMPARE(shown.field->text(), pinout);

    // With room again, the same file converts.
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);
    QCOMPARE(shown.prompts.messages.size(), std::size_t(2));
    QCOMPARE(shown.prompts.messages[1].text, kSuccess);
    const std::string csv = readFile(local(pinout) + ".csv");
    // The CSV written once there is room is more than twice the writer's buffer, so the earlier
    // failure struck after rows were already being flushed.
    QVERIFY(csv.size() > 2 * kelvane::TextLineWriter::kBufferSize);
    QVERIFY(csv.ends_with("Gate-T,P59999,IO_L59999,Undefined,0,3000\r\n"));
}

namespace {

// Drags data into the dialog's window and drops it at a point; Qt hands the
// events to the widget there that takes drops. The action the drop was taken
// with, or IgnoreAction when it was refused.
Qt::DropAction dragAndDrop(QWidget& dialog, QMimeData& data, QPoint at, Qt::DropActions offered = Qt::CopyAction,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Events go to the window, so Qt's own routing picks the widget under the point, as for a real
    // drag.
    QWindow* window = dialog.windowHandle();
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(window, &enter);
    // A refused enter ends the drag; no move or drop follows.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(window, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(window, &drop);
    // An accepted drop reports the action the target chose; the tests expect CopyAction even when
    // only a move was asked for.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

}  // namespace

void KelvaneDialogTest::droppedFileIsChosen_data()
{
    QTest::addColumn<QString>("onto");
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("onto the field") << QStringLiteral("pinoutPathEdit") << Qt::DropActions(Qt::CopyAction)
                                    << Qt::KeyboardModifiers(Qt::NoModifier);
    // A drop on a button or on the group box chooses the file just as one on the field does.
    QTest::newRow("onto a button") << QStringLiteral("genCsvButton") << Qt::DropActions(Qt::CopyAction)
                                   << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("onto the group box") << QStringLiteral("pinoutGroup") << Qt::DropActions(Qt::CopyAction)
                                        << Qt::KeyboardModifiers(Qt::NoModifier);
    // Shift asks for a move; the source must still be told the file was only copied.
    QTest::newRow("copy or move offered, Shift held")
        << QStringLiteral("pinoutPathEdit") << (Qt::CopyAction | Qt::MoveAction)
        << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void KelvaneDialogTest::droppedFileIsChosen()
{
    QFETCH(QString, onto);
    QFETCH(Qt::DropActions, offered);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    PinoutFolder folder;
    ShownDialog shown;
    QVERIFY(shown.show());
    // Typed text is there so the drop has something to replace.
    typeText(shown.field, QStringLiteral("something typed"));

    QMimeData data;
    // File managers offer the address as plain text as well.
    data.setUrls({QUrl::fromLocalFile(folder.pinout)});
    data.setText(QUrl::fromLocalFile(folder.pinout).toString());
    const QWidget* target = shown.dialog.findChild<QWidget*>(onto);
    QVERIFY(target);
    // Each row, the Shift one included, must report CopyAction.
    QCOMPARE(dragAndDrop(shown.dialog, data, target->geometry().topLeft() + QPoint(3, 3), offered, modifiers),
        Qt::CopyAction);
    QCOMPARE(shown.field->text(), folder.pinout);

    QTest::mouseClick(shown.genCsv, Qt::LeftButton);
    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, kSuccess);
    QCOMPARE(readFile(folder.csvOf(folder.pinout)), folder.expectedCsv);
}

// File managers send such a name percent-encoded byte by byte; decoding it as
// UTF-8 text would turn the odd byte into U+FFFD and miss the file.
void KelvaneDialogTest::droppedFileWithANameThatIsNotUtf8IsConverted()
{
    PinoutFolder folder;
    // The name holds a byte that is not valid UTF-8 on its own, so it has to stay raw bytes all
    // the way to the file system.
    const std::string name = folder.dir.file("caf\xE9.txt");
    writeFile(name, readFile(fixturePath("worked-example.txt")));
    ShownDialog shown;
    QVERIFY(shown.show());

    QMimeData data;
    // Every byte but '/' is percent-encoded and fromEncoded keeps the escapes, so the URL carries
    // the raw byte.
    data.setUrls({QUrl::fromEncoded(QByteArray("file://") + QByteArray::fromStdString(name).toPercentEncoding("/"))});
    QCOMPARE(dragAndDrop(shown.dialog, data, shown.field->geometry().center()), Qt::CopyAction);
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, kSuccess);
    QCOMPARE(readFile(name + ".csv"), folder.expectedCsv);
}

void KelvaneDialogTest::dropsOtherThanOneLocalFileAreRefused_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<Qt::DropActions>("offered");

    // Two files, a non-file address, bare text and an offer of only a move are all refused.
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/a.txt"), QUrl::fromLocalFile("/b.txt")} << QString()
                               << Qt::DropActions(Qt::CopyAction);
    QTest::newRow("a web address") << QList<QUrl>{QUrl("https://example.org/pins.txt")} << QString()
                                   << Qt::DropActions(Qt::CopyAction);
    QTest::newRow("plain text") << QList<QUrl>{} << QStringLiteral("/some/path.txt") << Qt::DropActions(Qt::CopyAction);
    QTest::newRow("only a move offered") << QList<QUrl>{QUrl::fromLocalFile("/a.txt")} << QString()
                                         << Qt::DropActions(Qt::MoveAction);
}

void KelvaneDialogTest::dropsOtherThanOneLocalFileAreRefused()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, plainText);
    QFETCH(Qt::DropActions, offered);

    ShownDialog shown;
    QVERIFY(shown.show());
    typeText(shown.field, QStringLiteral("kept.txt"));
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!plainText.isEmpty())
        data.setText(plainText);
    QCOMPARE(dragAndDrop(shown.dialog, data, shown.field->geometry().center(), offered), Qt::IgnoreAction);
    // A refused drop leaves the typed text as it was.
    QCOMPARE(shown.field->text(), QStringLiteral("kept.txt"));
}

void KelvaneDialogTest::f1ReportsThatHelpCannotStart()
{
    ShownDialog shown;
    QVERIFY(shown.show());
    // F1 with Shift or Ctrl raises nothing.
    QTest::keyClick(shown.field, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(shown.exit, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(shown.prompts.messages.empty());

    // Plain F1 gives one Exclamation box with the application's caption, and the dialog stays
    // open.
    QTest::keyClick(shown.field, Qt::Key_F1);
    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, QStringLiteral("Failed to launch help."));
    QCOMPARE(shown.prompts.messages[0].caption, kApplicationName);
    QCOMPARE(shown.prompts.messages[0].icon, PromptIcon::Exclamation);
    QVERIFY(shown.dialog.isVisible());
}

namespace {

// "{dir}" stands for a folder, "{uri}" for the same folder as the path part of a
// file:// address, percent-escaped byte by byte.
QString expand(QString text, const QString& dir)
{
    text.replace(QStringLiteral("{uri}"), QString::fromLatin1(QUrl::fromLocalFile(dir).toEncoded().mid(7)));
    return text.replace(QStringLiteral("{dir}"), dir);
}

// As the user pastes: the clipboard's text into the field with Ctrl+V.
void paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    // Everything in the field is selected first, so the paste replaces the text instead of
    // inserting into it.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

void KelvaneDialogTest::pastedPathIsTakenAsMeant_data()
{
    QTest::addColumn<QStringList>("files");  // made in "{dir}", each holding the worked example
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("used");  // what is converted and then shown; empty: nothing converts

    const QStringList board{QStringLiteral("board.txt")};
    QTest::newRow("line break after") << board << QStringLiteral("{dir}/board.txt\n")
                                      << QStringLiteral("{dir}/board.txt");
    QTest::newRow("blanks and CR LF around")
        << board << QStringLiteral(" \t{dir}/board.txt \r\n") << QStringLiteral("{dir}/board.txt");
    QTest::newRow("double quotes") << board << QStringLiteral("\"{dir}/board.txt\"")
                                   << QStringLiteral("{dir}/board.txt");
    QTest::newRow("single quotes, line break after")
        << board << QStringLiteral("'{dir}/board.txt'\n") << QStringLiteral("{dir}/board.txt");
    QTest::newRow("file address") << board << QStringLiteral("file://{uri}/board.txt")
                                  << QStringLiteral("{dir}/board.txt");
    QTest::newRow("file address with escapes, host and line break")
        << QStringList{QStringLiteral("a b#\u5F15.txt")}
        << QStringLiteral("file://localhost{uri}/a%20b%23%E5%BC%95.txt\n") << QStringLiteral("{dir}/a b#\u5F15.txt");
    QTest::newRow("quoted file address") << board << QStringLiteral("\"file://{uri}/board.txt\"")
                                         << QStringLiteral("{dir}/board.txt");
    // What exists as typed is what the user means, even next to its cleaned form.
    QTest::newRow("name ending in a blank") << QStringList{QStringLiteral("board.txt"), QStringLiteral("board.txt ")}
                                            << QStringLiteral("{dir}/board.txt ") << QStringLiteral("{dir}/board.txt ");
    QTest::newRow("name in quotes") << QStringList{QStringLiteral("board.txt"), QStringLiteral("'board.txt'")}
                                    << QStringLiteral("{dir}/'board.txt'") << QStringLiteral("{dir}/'board.txt'");
    // When the cleaned path names no file, nothing converts and the field keeps the paste.
    QTest::newRow("cleaned names no file") << board << QStringLiteral("\"{dir}/other.txt\"\n") << QString();
    // Only an empty host or localhost counts as a local file address.
    QTest::newRow("address of another host") << board << QStringLiteral("file://elsewhere{uri}/board.txt") << QString();
    // Only one pair of quotes is stripped, so the doubled quotes leave no match.
    QTest::newRow("only one pair of quotes") << board << QStringLiteral("\"\"{dir}/board.txt\"\"") << QString();
}

void KelvaneDialogTest::pastedPathIsTakenAsMeant()
{
    QFETCH(QStringList, files);
    QFETCH(QString, pasted);
    QFETCH(QString, used);

    TempDir temp;
    // A blank and a character outside ASCII in the folder, so that escapes matter.
    const QString dir = QString::fromStdString(temp.path()) + QStringLiteral("/pin outs \u5F15");
    QVERIFY(QDir().mkpath(dir));
    const std::string pinout = readFile(fixturePath("worked-example.txt"));
    for (const QString& name : files)
        writeFile(local(dir + "/" + name), pinout);
    pasted = expand(pasted, dir);
    used = expand(used, dir);

    ShownDialog shown;
    QVERIFY(shown.show());
    paste(shown.field, pasted);
    QCOMPARE(shown.field->text(), pasted);
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    const QStringList written = QDir(dir).entryList({"*.csv"}, QDir::Files);
    if (used.isEmpty()) {
        QCOMPARE(shown.prompts.messages[0].text, kNotFound);
        QVERIFY2(written.isEmpty(), qPrintable(written.join('|')));
        QCOMPARE(shown.field->text(), pasted);
    } else {
        QCOMPARE(shown.prompts.messages[0].text, kSuccess);
        QCOMPARE(written, QStringList{QFileInfo(used).fileName() + ".csv"});
        QCOMPARE(readFile(local(used) + ".csv"), readFile(fixturePath("worked-example.expected.csv")));
        QCOMPARE(shown.field->text(), used);
    }
}

void KelvaneDialogTest::chooserOpensWhereThePathPoints_data()
{
    // Placeholders in opensIn are filled by expand; "~" alone means the home folder.
    QTest::addColumn<QString>("fieldText");  // in "{dir}", which holds a/board.txt and earlier/pins.txt
    QTest::addColumn<bool>("choseBefore");   // a first browse chose earlier/pins.txt
    QTest::addColumn<QString>("opensIn");    // "~": the home folder

    QTest::newRow("an existing file") << QStringLiteral("{dir}/a/board.txt") << true << QStringLiteral("{dir}/a");
    QTest::newRow("a file not there yet") << QStringLiteral("{dir}/a/new.txt") << true << QStringLiteral("{dir}/a");
    QTest::newRow("a folder") << QStringLiteral("{dir}/a") << false << QStringLiteral("{dir}/a");
    // link stands for b/deeper: its ".." is b, where the system takes it, not {dir}.
    QTest::newRow("through a link and ..")
        << QStringLiteral("{dir}/link/../new.txt") << false << QStringLiteral("{dir}/b");
    QTest::newRow("pasted in quotes with a line break")
        << QStringLiteral("\"{dir}/a/new.txt\"\n") << false << QStringLiteral("{dir}/a");
    QTest::newRow("a name in the current folder") << QStringLiteral("new.txt") << false << QStringLiteral("{dir}/a");
    QTest::newRow("no such folder, one chosen before")
        << QStringLiteral("{dir}/gone/x.txt") << true << QStringLiteral("{dir}/earlier");
    QTest::newRow("empty, one chosen before") << QString() << true << QStringLiteral("{dir}/earlier");
    QTest::newRow("no such folder, none chosen") << QStringLiteral("{dir}/gone/x.txt") << false << QStringLiteral("~");
    QTest::newRow("empty, none chosen") << QString() << false << QStringLiteral("~");
}

void KelvaneDialogTest::chooserOpensWhereThePathPoints()
{
    QFETCH(QString, fieldText);
    QFETCH(bool, choseBefore);
    QFETCH(QString, opensIn);

    TempDir temp;
    // The temp path is canonicalised so it matches folders the dialog reports with links resolved.
    const QString dir = QFileInfo(QString::fromStdString(temp.path())).canonicalFilePath();
    QVERIFY(QDir().mkpath(dir + "/a") && QDir().mkpath(dir + "/earlier") && QDir().mkpath(dir + "/b/deeper"));
    writeFile(local(dir + "/a/board.txt"), "x\n");
    // link points at b/deeper, which makes the ".." row land in b.
    QVERIFY(QFile::link(dir + "/b/deeper", dir + "/link"));
    const QString previousDir = QDir::currentPath();
    // The current folder becomes a, where the bare name row resolves.
    QVERIFY(QDir::setCurrent(dir + "/a"));
    auto restore = qScopeGuard([&] { QDir::setCurrent(previousDir); });

    ShownDialog shown;
    QVERIFY(shown.show());
    if (choseBefore) {
        shown.prompts.chooserAnswers.push_back(dir + "/earlier/pins.txt");
        QTest::mouseClick(shown.browse, Qt::LeftButton);
        QCOMPARE(shown.field->text(), dir + "/earlier/pins.txt");
    }
    paste(shown.field, expand(fieldText, dir));
    // An empty clipboard can't be relied on to replace the selection, so Delete removes the
    // selected text to leave the field empty.
    if (fieldText.isEmpty())
        QTest::keyClick(shown.field, Qt::Key_Delete);
    // The second browse is cancelled, so only the folder it opened in matters.
    shown.prompts.chooserAnswers.push_back(std::nullopt);
    QTest::mouseClick(shown.browse, Qt::LeftButton);

    QVERIFY(!shown.prompts.chooserFolders.empty());
    // The folder comes from the last chooser call; the filters must still be the full list.
    QCOMPARE(shown.prompts.chooserFolders.back(), opensIn == "~" ? QDir::homePath() : expand(opensIn, dir));
    QCOMPARE(shown.prompts.chooserFilters.back(), kChooserFilters);
}

void KelvaneDialogTest::enterConvertsOnceAFileIsChosen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("started on the file") << QStringLiteral("start");
    QTest::newRow("chosen in the chooser") << QStringLiteral("chooser");
}

// Once the user has a file, Enter converts it: it neither closes the dialog nor
// opens the chooser again.
void KelvaneDialogTest::enterConvertsOnceAFileIsChosen()
{
    QFETCH(QString, how);
    PinoutFolder folder;
    ShownDialog shown(how == "start" ? folder.pinout.toStdU16String() : std::u16string());
    QVERIFY(shown.show());
    if (how == "chooser") {
        shown.prompts.chooserAnswers.push_back(folder.pinout);
        shown.browse->setFocus();
        // Space presses the focused browse button, the keyboard way to open the chooser.
        QTest::keyClick(shown.browse, Qt::Key_Space);
        QCOMPARE(shown.prompts.chooserFilters.size(), std::size_t(1));
    }
    QCOMPARE(shown.field->text(), folder.pinout);
    // Once a file is in the field, focus moves to Gen CSV, so Enter converts.
    QCOMPARE(QApplication::focusWidget(), shown.genCsv);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(shown.dialog.isVisible());
    // Enter did not reopen the chooser: the count is the same as before Enter.
    QCOMPARE(shown.prompts.chooserFilters.size(), std::size_t(how == "chooser" ? 1 : 0));
    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, kSuccess);
    QCOMPARE(readFile(folder.csvOf(folder.pinout)), folder.expectedCsv);
}

void KelvaneDialogTest::refusalShowsItsReasonUnderTheMessage_data()
{
    QTest::addColumn<QString>("typed");  // in a folder holding the worked example as board.txt
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<QString>("reason");  // "{dir}" stands for the folder

    QTest::newRow("no such pinout file") << QStringLiteral("{dir}/missing.txt") << QString()
                                         << QStringLiteral("{dir}/missing.txt: no such file");
    // A folder, a read-only file or a hard link to the input at the CSV's place each refuse the
    // conversion.
    QTest::newRow("a folder at the CSV's place") << QStringLiteral("{dir}/board.txt") << QStringLiteral("folder")
                                                 << QStringLiteral("{dir}/board.txt.csv: is a folder");
    QTest::newRow("a read-only CSV") << QStringLiteral("{dir}/board.txt") << QStringLiteral("read-only")
                                     << QStringLiteral("{dir}/board.txt.csv: read-only file");
    // The pasted line break is stripped before the CSV's place is checked.
    QTest::newRow("pasted with a line break") << QStringLiteral("{dir}/board.txt\n") << QStringLiteral("folder")
                                              << QStringLiteral("{dir}/board.txt.csv: is a folder");
    QTest::newRow("the input linked at the CSV's place")
        << QStringLiteral("{dir}/board.txt") << QStringLiteral("hard link")
        << QStringLiteral("{dir}/board.txt.csv: is the input file itself (a hard link to it)");
}

// The message stays as it is; why it came about is told under it.
void KelvaneDialogTest::refusalShowsItsReasonUnderTheMessage()
{
    QFETCH(QString, typed);
    QFETCH(QString, inTheWay);
    QFETCH(QString, reason);

    PinoutFolder folder;
    // Canonical, so the folder matches the one the reason text names.
    const QString dir = QFileInfo(QString::fromStdString(folder.dir.path())).canonicalFilePath();
    const QString csv = QString::fromStdString(folder.csvOf(folder.pinout));
    if (inTheWay == "folder") {
        QVERIFY(QDir().mkdir(csv));
    } else if (inTheWay == "read-only") {
        writeFile(local(csv), "kept\n");
        QVERIFY(QFile::setPermissions(csv, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (inTheWay == "hard link") {
        QCOMPARE(::link(local(folder.pinout).c_str(), local(csv).c_str()), 0);
    }
    ShownDialog shown;
    QVERIFY(shown.show());
    paste(shown.field, expand(typed, dir));
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    const auto& message = shown.prompts.messages[0];
    QCOMPARE(message.text, kNotFound);
    QCOMPARE(message.caption, kCaption);
    QCOMPARE(message.icon, PromptIcon::Stop);
    // The reason goes in the detail under the message, with the folder filled in.
    QCOMPARE(message.informative, expand(reason, dir));
    if (inTheWay == "read-only")
        QCOMPARE(readFile(local(csv)), std::string("kept\n"));
    if (inTheWay == "hard link")
        QCOMPARE(readFile(local(csv)), readFile(fixturePath("worked-example.txt")));
}

void KelvaneDialogTest::outcomeBoxSaysWhatHappened_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<PromptIcon>("icon");
    QTest::addColumn<QString>("informative");  // "%1" stands for the pinout file's full path

    QTest::newRow("clean") << QByteArray::fromStdString(readFile(fixturePath("worked-example.txt")))
                           << PromptIcon::Information << QStringLiteral("Wrote %1.csv (tab layout, 10 pins, 5 groups)");
    QTest::newRow("rows short of the footer")
        << QByteArray("x\ny\nA1\t0\tIO_A \n\nA2\t0\tIO_B \nTotal Number of Pins, 2\n") << PromptIcon::Exclamation
        << QStringLiteral("the rows stop at line 4 after 1 pin, but the footer at line 6 states 2 pins\n\n"
                          "Wrote %1.csv (tab layout, 1 pin, 1 group)");
    // Binary content with no pin rows still writes a CSV with no pins, with the Exclamation icon
    // and the reason.
    QTest::newRow("not a pinout")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10") << PromptIcon::Exclamation
        << QStringLiteral("no pin rows found; the file does not look like a pinout file (expected a title row of "
                          "Pin, Bank and Pin Name; of Pin Name/Function, Bank Number and package columns; of Pin "
                          "Name and package columns; or of Pin/Ball Function, Bank and package columns; else rows of "
                          "number, bank and name separated by tabs)\n\n"
                          "Wrote %1.csv (tab layout, 0 pins, 0 groups)");
}

// The success text stays; the icon tells a doubtful output from a clean one at a
// glance, and the box says what was written where, with the way to it.
void KelvaneDialogTest::outcomeBoxSaysWhatHappened()
{
    QFETCH(QByteArray, content);
    QFETCH(PromptIcon, icon);
    QFETCH(QString, informative);

    TempDir dir;
    // Canonical, so the detail's path and the opened folder compare as the dialog writes them.
    const QString folder = QFileInfo(QString::fromStdString(dir.path())).canonicalFilePath();
    const QString pinout = folder + "/pins.txt";
    writeFile(local(pinout), content.toStdString());
    ShownDialog shown;
    QVERIFY(shown.show());
    typeText(shown.field, pinout);
    shown.prompts.actionAnswers.push_back(true);
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    const auto& message = shown.prompts.messages[0];
    QCOMPARE(message.text, kSuccess);
    QCOMPARE(message.caption, kCaption);
    QCOMPARE(message.icon, icon);
    QCOMPARE(message.informative, informative.arg(pinout));
    QCOMPARE(message.action, QStringLiteral("Show in folder"));
    QCOMPARE(shown.prompts.openedFolders, std::vector<QString>{folder});
}

void KelvaneDialogTest::showInFolderIsOnlyOffered()
{
    PinoutFolder folder;
    ShownDialog shown(folder.pinout.toStdU16String());
    QVERIFY(shown.show());
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);
    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].action, QStringLiteral("Show in folder"));
    // With no answer queued, the action is offered but no folder is opened.
    QVERIFY(shown.prompts.openedFolders.empty());
}

void KelvaneDialogTest::symbolLibraryIsWrittenAsTheConverterWritesIt_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("written");  // the box's lines of files written; "%1" the pinout file

    QTest::newRow("one package") << QStringLiteral("worked-example.txt")
                                 << QStringLiteral("Wrote %1.csv (tab layout, 10 pins, 5 groups)\n"
                                                   "Wrote %1.kicad_sym (symbol KV100-FF64, 4 units)");
    // A file of two packages gets one CSV per package but a single library holding both.
    QTest::newRow("a symbol per package")
        << QStringLiteral("layouts/vendors/intel-side-by-side.txt")
        << QStringLiteral("Wrote %1.F256-U256.csv (Intel packages side-by-side layout, 7 pins, 4 groups)\n"
                          "Wrote %1.E144.csv (Intel packages side-by-side layout, 4 pins, 4 groups)\n"
                          "Wrote %1.kicad_sym (symbol EP4CE22-F256-U256, EP4CE22E22x, 7 units)");
}

// The check box makes Gen CSV write the library beside the CSV, byte for byte
// the one the command-line converter's --kicad writes.
void KelvaneDialogTest::symbolLibraryIsWrittenAsTheConverterWritesIt()
{
    QFETCH(QString, fixture);
    QFETCH(QString, written);
    TempDir dir;
    const QString folder = QFileInfo(QString::fromStdString(dir.path())).canonicalFilePath();
    const std::string content = readFile(fixturePath(local(fixture)));
    // Separate folders keep the dialog's and the converter's outputs apart.
    QVERIFY(QDir().mkpath(folder + "/dialog") && QDir().mkpath(folder + "/converter"));
    const QString pinout = folder + "/dialog/pins.txt";
    writeFile(local(pinout), content);
    writeFile(local(folder + "/converter/pins.txt"), content);
    // The command-line converter runs in process with --kicad; its library is the reference.
    QCOMPARE(kelvane::test::runConverterInProcess({"--kicad", local(folder + "/converter/pins.txt")}).exitCode, 0);

    ShownDialog shown(pinout.toStdU16String());
    QVERIFY(shown.show());
    // Unchecked at start, because init() cleared the saved choice.
    QVERIFY(!shown.symbolLibrary->isChecked());
    shown.symbolLibrary->setFocus();
    QTest::keyClick(shown.symbolLibrary, Qt::Key_Space);
    QVERIFY(shown.symbolLibrary->isChecked());
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].icon, PromptIcon::Information);
    QCOMPARE(shown.prompts.messages[0].informative, written.arg(pinout));
    const std::string library = readFile(local(pinout) + ".kicad_sym");
    QVERIFY(!library.empty());
    // The library must equal the converter's byte for byte.
    QCOMPARE(library, readFile(local(folder) + "/converter/pins.txt.kicad_sym"));

    // Unchecked, no library: one left from before stays as it was.
    writeFile(local(pinout) + ".kicad_sym", "kept\n");
    QTest::keyClick(shown.symbolLibrary, Qt::Key_Space);
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);
    QCOMPARE(shown.prompts.messages.size(), std::size_t(2));
    QVERIFY(!shown.prompts.messages[1].informative.contains(QStringLiteral("kicad_sym")));
    QCOMPARE(readFile(local(pinout) + ".kicad_sym"), std::string("kept\n"));
}

void KelvaneDialogTest::symbolLibraryChoiceIsRemembered()
{
    // Each new dialog starts with the last one's state: unchecked then ticked, ticked then
    // cleared, cleared then ticked again.
    for (const bool choice : {true, false, true}) {
        ShownDialog shown;
        QVERIFY(shown.show());
        QCOMPARE(shown.symbolLibrary->isChecked(), !choice);
        QTest::mouseClick(shown.symbolLibrary, Qt::LeftButton);
        QCOMPARE(shown.symbolLibrary->isChecked(), choice);
    }
    ShownDialog again;
    QVERIFY(again.show());
    // The last choice, ticked, carries over to a new dialog.
    QVERIFY(again.symbolLibrary->isChecked());
}

void KelvaneDialogTest::packagesOfTheFileAreListed_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("listed");  // the list's entries; none when it is hidden
    QTest::addColumn<int>("chosen");
    // Each entry splits at ':' into the output suffix after "pins.txt" and the fixture it must
    // equal.
    QTest::addColumn<QStringList>("written");  // file name after "pins.txt" : expected CSV fixture

    const QString sideBySide = QStringLiteral("layouts/vendors/intel-side-by-side.txt");
    const QStringList packages{
        QStringLiteral("All packages"), QStringLiteral("F256/U256 (7 pins)"), QStringLiteral("E144 (4 pins)")};
    // A file of one package hides the list and writes a plain ".csv".
    QTest::newRow("one package: no list") << QStringLiteral("worked-example.txt") << QStringList() << 0
                                          << QStringList{QStringLiteral(".csv:worked-example.expected.csv")};
    QTest::newRow("all packages")
        << sideBySide << packages << 0
        << QStringList{QStringLiteral(".E144.csv:layouts/vendors/intel-side-by-side.E144.expected.csv"),
               QStringLiteral(".F256-U256.csv:layouts/vendors/intel-side-by-side.F256-U256.expected.csv")};
    // Index 2 is E144, written alone under the plain ".csv" name.
    QTest::newRow("one package chosen") << sideBySide << packages << 2
                                        << QStringList{QStringLiteral(
                                               ".csv:layouts/vendors/intel-side-by-side.E144.expected.csv")};
}

// A file of several packages shows them with their pin counts; the conversion
// writes the one chosen alone, as the file's CSV, or each to a CSV of its own.
void KelvaneDialogTest::packagesOfTheFileAreListed()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, listed);
    QFETCH(int, chosen);
    QFETCH(QStringList, written);

    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    const QString pinout = folder + "/pins.txt";
    writeFile(local(pinout), readFile(fixturePath(local(fixture))));
    ShownDialog shown;
    QVERIFY(shown.show());
    // Height before the list, to show the dialog grows when the list appears.
    const int heightWithoutList = shown.dialog.height();
    shown.prompts.chooserAnswers.push_back(pinout);
    QTest::mouseClick(shown.browse, Qt::LeftButton);

    QCOMPARE(shown.packages->isVisible(), !listed.isEmpty());
    QCOMPARE(shown.dialog.height() > heightWithoutList, !listed.isEmpty());
    if (!listed.isEmpty()) {
        QStringList entries;
        for (int i = 0; i < shown.packages->count(); ++i)
            entries << shown.packages->itemText(i);
        QCOMPARE(entries, listed);
        QVERIFY(shown.dialog.rect().contains(shown.packages->geometry()));
        shown.packages->setFocus();
        // Down presses from index 0 to the chosen entry.
        for (int i = 0; i < chosen; ++i)
            QTest::keyClick(shown.packages, Qt::Key_Down);
        QCOMPARE(shown.packages->currentIndex(), chosen);
    }
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, kSuccess);
    QStringList names;
    for (const QString& file : written) {
        // section splits at ':', e.g. ".E144.csv:layouts/..." gives ".E144.csv" and the fixture
        // path.
        const QString name = file.section(u':', 0, 0);
        names << "pins.txt" + name;
        QCOMPARE(readFile(local(pinout + name)), readFile(fixturePath(local(file.section(u':', 1)))));
    }
    // QDir sorts names by default, so the rows list E144 before F256 to match.
    QCOMPARE(QDir(folder).entryList({"*.csv"}, QDir::Files), names);
}

// A workbook of two packages side by side, as a vendor ships its table.
void writeWorkbook(const QString& path)
{
    // A title row, a header with F256 and E144 package columns, and two pin rows.
    const kelvane::test::SheetRows rows{
        {"Pin List for EP4CE22"},
        {"Bank Number", "VREFB Group", "Pin Name/Function", "Optional Function(s)", "Configuration Function", "F256",
            "E144"},
        {"B1", "VREFB1N0", "IO", "DIFFIO_L3p", "", "C2", "#7"},
        {"", "", "VCCINT", "", "", "F7", "#5"},
    };
    kelvane::test::writeZip(local(path), kelvane::test::workbookParts({{"Pins", kelvane::test::worksheetXml(rows)}}));
}

// A spreadsheet is read as the converter reads it: its packages listed, each written.
void KelvaneDialogTest::spreadsheetIsReadAsItsTable()
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    const QString workbook = folder + "/pins.xlsx";
    writeWorkbook(workbook);
    ShownDialog shown;
    QVERIFY(shown.show());
    shown.prompts.chooserAnswers.push_back(workbook);
    QTest::mouseClick(shown.browse, Qt::LeftButton);

    QVERIFY(shown.packages->isVisible());
    // Entry 0 is "All packages"; each package entry counts its two pins.
    QCOMPARE(shown.packages->itemText(1), QStringLiteral("F256 (2 pins)"));
    QCOMPARE(shown.packages->itemText(2), QStringLiteral("E144 (2 pins)"));
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, kSuccess);
    // The optional function is joined to the name with '/', and the E144 column's "#7" is written
    // as 7.
    QCOMPARE(readFile(local(workbook) + ".F256.csv"),
        std::string("Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,C2,IO/DIFFIO_L3p,Undefined,0,1\r\n"
                    "Gate-B,F7,VCCINT,Undefined,0,1\r\n"));
    QCOMPARE(readFile(local(workbook) + ".E144.csv"),
        std::string("Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,7,IO/DIFFIO_L3p,Undefined,0,1\r\n"
                    "Gate-B,5,VCCINT,Undefined,0,1\r\n"));
}

// A workbook cut short is a file that can't be read, saying what is wrong with it.
void KelvaneDialogTest::damagedSpreadsheetIsAFailure()
{
    TempDir dir;
    const QString workbook = QString::fromStdString(dir.file("pins.xlsx"));
    writeWorkbook(workbook);
    const std::string whole = readFile(local(workbook));
    // Only the first half of the archive is kept, so its end is missing.
    writeFile(local(workbook), whole.substr(0, whole.size() / 2));
    ShownDialog shown;
    QVERIFY(shown.show());
    shown.prompts.chooserAnswers.push_back(workbook);
    QTest::mouseClick(shown.browse, Qt::LeftButton);
    // An unreadable workbook shows no package list.
    QVERIFY(!shown.packages->isVisible());
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);

    QCOMPARE(shown.prompts.messages.size(), std::size_t(1));
    QCOMPARE(shown.prompts.messages[0].text, "An unknown error occurred while accessing " + workbook + ".");
    QCOMPARE(shown.prompts.messages[0].informative, QStringLiteral("not a zip file, or one cut short"));
    // Nothing but the workbook is left in the folder: no CSV.
    QCOMPARE(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files), QStringList{"pins.xlsx"});
}

void KelvaneDialogTest::archiveIsConvertedIntoItsFolder_data()
{
    QTest::addColumn<bool>("startedOn");
    QTest::newRow("chosen") << false;
    QTest::newRow("started on") << true;
}

// A vendor's archive, chosen or started on, has each pinout member converted
// into the folder named after it, and the box tells what was written and skipped.
void KelvaneDialogTest::archiveIsConvertedIntoItsFolder()
{
    QFETCH(bool, startedOn);
    TempDir dir;
    const QString folder = QFileInfo(QString::fromStdString(dir.path())).canonicalFilePath();
    const QString archive = folder + "/family.zip";
    const std::string pinout = readFile(fixturePath("worked-example.txt"));
    // Two pinouts, one in a subfolder, and a readme that is not a pinout.
    kelvane::test::writeZip(
        local(archive), {{"a.txt", pinout}, {"sub/b.txt", pinout}, {"readme.txt", "Pinouts\n\nOne file a package.\n"}});

    ShownDialog shown(startedOn ? archive.toStdU16String() : std::u16string());
    if (startedOn)
        shown.dialog.ConvertWhenShown({archive.toStdU16String()});
    QVERIFY(shown.show());
    if (!startedOn) {
        shown.prompts.chooserAnswers.push_back(archive);
        QTest::mouseClick(shown.browse, Qt::LeftButton);
        QVERIFY(!shown.packages->isVisible());
        QTest::mouseClick(shown.genCsv, Qt::LeftButton);
    }

    QTRY_COMPARE(shown.prompts.messages.size(), std::size_t(1));
    const auto& message = shown.prompts.messages[0];
    QCOMPARE(message.text, kSuccess);
    QCOMPARE(message.icon, PromptIcon::Information);
    // Outputs go into "family" next to the archive; sub/b.txt becomes family/b.txt.csv and the
    // readme is listed as skipped.
    QCOMPARE(message.informative,
        QStringLiteral("%1/family.zip/a.txt\nWrote %1/family/a.txt.csv (tab layout, 10 pins, 5 groups)\n\n"
                       "%1/family.zip/sub/b.txt\nWrote %1/family/b.txt.csv (tab layout, 10 pins, 5 groups)\n\n"
                       "%1/family.zip/readme.txt: skipped: no pinout layout recognised")
            .arg(folder));
    QCOMPARE(QDir(folder + "/family").entryList(QDir::Files), (QStringList{"a.txt.csv", "b.txt.csv"}));
    QCOMPARE(readFile(local(folder) + "/family/b.txt.csv"), readFile(fixturePath("worked-example.expected.csv")));
}

void KelvaneDialogTest::severalStartFilesGiveOneBox_data()
{
    QTest::addColumn<QStringList>("files");  // in a folder holding the worked example as a.txt and b.txt
    QTest::addColumn<QString>("text");
    QTest::addColumn<PromptIcon>("icon");
    QTest::addColumn<QString>("informative");  // "%1" stands for the folder

    const QString wroteA = QStringLiteral("%1/a.txt\nWrote %1/a.txt.csv (tab layout, 10 pins, 5 groups)");
    const QString wroteB = QStringLiteral("%1/b.txt\nWrote %1/b.txt.csv (tab layout, 10 pins, 5 groups)");
    QTest::newRow("all converted") << QStringList{"a.txt", "b.txt"} << kSuccess << PromptIcon::Information
                                   << wroteA + "\n\n" + wroteB;
    // One missing file turns the whole box into "not found" with Stop, while the others are still
    // written in the order given.
    QTest::newRow("one refused among them")
        << QStringList{"b.txt", "missing.txt", "a.txt"} << kNotFound << PromptIcon::Stop
        << wroteB + QStringLiteral("\n\n%1/missing.txt\n") + kNotFound
            + QStringLiteral(" %1/missing.txt: no such file\n\n") + wroteA;
}

// Started on several files, as a file manager passes them, the dialog converts
// each in turn and tells of them all in one box, in the order given.
void KelvaneDialogTest::severalStartFilesGiveOneBox()
{
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QFETCH(PromptIcon, icon);
    QFETCH(QString, informative);

    TempDir dir;
    const QString folder = QFileInfo(QString::fromStdString(dir.path())).canonicalFilePath();
    for (const char* name : {"a.txt", "b.txt"})
        writeFile(local(folder + "/" + name), readFile(fixturePath("worked-example.txt")));
    std::vector<std::u16string> paths;
    for (const QString& file : files)
        paths.push_back((folder + "/" + file).toStdU16String());

    // The field starts on the first file.
    ShownDialog shown(paths.front());
    shown.dialog.ConvertWhenShown(paths);
    QVERIFY(shown.show());
    QTRY_COMPARE(shown.prompts.messages.size(), std::size_t(1));
    const auto& message = shown.prompts.messages[0];
    QCOMPARE(message.text, text);
    QCOMPARE(message.caption, kCaption);
    QCOMPARE(message.icon, icon);
    QCOMPARE(message.informative, informative.arg(folder));
    QCOMPARE(shown.field->text(), QString::fromStdU16String(paths.front()));
    QCOMPARE(readFile(local(folder) + "/a.txt.csv"), readFile(fixturePath("worked-example.expected.csv")));
    QCOMPARE(readFile(local(folder) + "/b.txt.csv"), readFile(fixturePath("worked-example.expected.csv")));
    // Once only: Gen CSV converts the field's file alone.
    QTest::mouseClick(shown.genCsv, Qt::LeftButton);
    QCOMPARE(shown.prompts.messages.size(), std::size_t(2));
    // Gen CSV afterwards converts only the field's file: one "Wrote".
    QCOMPARE(shown.prompts.messages[1].informative.count(QStringLiteral("Wrote")), 1);
}

void KelvaneDialogTest::groupFrameTouchesNoControl_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::newRow("Fusion") << QStringLiteral("Fusion");
    QTest::newRow("Windows") << QStringLiteral("Windows");
}

// Drawn as the user sees it: a band of plain background around the field and
// the "..." button, and the frame's lines beyond it on every side.
void KelvaneDialogTest::groupFrameTouchesNoControl()
{
    QFETCH(QString, styleName);
    // Each row checks the frame under a different built-in style.
    QStyle* style = QStyleFactory::create(styleName);
    QVERIFY(style);
    // Setting a style deletes the one before.
    const QString previousStyle = QApplication::style()->name();
    QApplication::setStyle(style);
    // A fresh copy of the previous style is set back on any return.
    auto restore = qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(previousStyle)); });

    ShownDialog shown;
    QVERIFY(shown.show());
    auto* group = shown.dialog.findChild<EtchedGroupBox*>("pinoutGroup");
    QVERIFY(group);
    const QImage image = shown.dialog.grab().toImage();
    // On a scaled screen the grab has more pixels than the dialog has units; scale maps units to
    // pixels.
    const qreal scale = image.width() / qreal(shown.dialog.width());
    auto pixel = [&](int x, int y) { return image.pixel(qRound(x * scale), qRound(y * scale)); };
    // Pixel (1,1) is taken as the plain background.
    const QRgb background = pixel(1, 1);
    const QRect groupRect = group->geometry();

    for (QWidget* control : {static_cast<QWidget*>(shown.field), static_cast<QWidget*>(shown.browse)}) {
        // A band 2 units wide around the control: its two outer rows and columns on each side must
        // be background, e.g. x 10 to 100 checks columns 8, 9, 101 and 102.
        const QRect band = control->geometry().adjusted(-2, -2, 2, 2);
        const auto where = [&](int x, int y) {
            return qPrintable(QStringLiteral("%1 touched at %2,%3").arg(control->objectName()).arg(x).arg(y));
        };
        for (int x = band.left(); x <= band.right(); ++x) {
            for (int y : {band.top(), band.top() + 1, band.bottom() - 1, band.bottom()})
                QVERIFY2(pixel(x, y) == background, where(x, y));
        }
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x : {band.left(), band.left() + 1, band.right() - 1, band.right()})
                QVERIFY2(pixel(x, y) == background, where(x, y));
        }
    }
    // The frame is there: something drawn between each control and the box's edges.
    auto drawnBetween = [&](QPoint from, QPoint to) {
        // Each component is -1, 0 or 1, so the walk moves one unit at a time along a row or
        // column.
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
        // The walk stops before reaching to.
        for (QPoint p = from; p != to; p += step) {
            if (pixel(p.x(), p.y()) != background)
                return true;
        }
        return false;
    };
    const QRect browse = shown.browse->geometry();
    const QRect field = shown.field->geometry();
    const int x = browse.center().x();
    const int y = browse.center().y();
    // Above, below and right of the browse button and left of the field, something is drawn before
    // the box's edge.
    QVERIFY(drawnBetween(QPoint(x, browse.top() - 3), QPoint(x, groupRect.top())));
    QVERIFY(drawnBetween(QPoint(x, browse.bottom() + 3), QPoint(x, groupRect.bottom() + 1)));
    QVERIFY(drawnBetween(QPoint(browse.right() + 3, y), QPoint(groupRect.right() + 1, y)));
    const int fieldY = field.center().y();
    QVERIFY(drawnBetween(QPoint(field.left() - 3, fieldY), QPoint(groupRect.left() - 1, fieldY)));
}

QTEST_MAIN(KelvaneDialogTest)
#include "KelvaneDialogTest.moc"
