/*
 * Runs CKelvaneApp end to end: each case builds the application around a ScriptedPrompts recorder,
 * hands answerModal a handler that acts inside the dialog once it is up, then calls start() and
 * checks what the run left behind. The recorder keeps every box the application would show, so the
 * checks read its messages vector rather than real windows. Each handler ends the dialog with a
 * key press, which is what lets start() return.
 */
#include <QLineEdit>
#include <QtTest>

#include "CKelvaneApp.h"
#include "CKelvaneDlg.h"
#include "ModalAnswer.h"
#include "files/ReleaseFailureReporter.h"
#include "Files.h"
#include "ScriptedPrompts.h"
#include "TempDir.h"

using namespace kelvane::shell;

Q_DECLARE_METATYPE(PromptIcon)

class KelvaneAppTest : public QObject {
    Q_OBJECT

private slots:
    void runsTheDialogAndEndsWithIt_data();
    void runsTheDialogAndEndsWithIt();
    void releaseFailureIsShown();
    void severalFilesAreConvertedInOneRun();
};

// Keys are stored as int and cast back to Qt::Key when sent.
void KelvaneAppTest::runsTheDialogAndEndsWithIt_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    // Focus starts on Exit, so Return presses it.
    QTest::newRow("Enter on Exit") << int(Qt::Key_Return);
}

void KelvaneAppTest::runsTheDialogAndEndsWithIt()
{
    QFETCH(int, key);

    ScriptedPrompts prompts;
    CKelvaneApp app(prompts);
    bool answered = false;
    bool wasMainWindow = false;
    QString title;
    answerModal<CKelvaneDlg>(
        [&](CKelvaneDlg* dialog) {
            // The dialog must be the main window while it runs; after start() returns the pointer
            // must be null.
            wasMainWindow = app.mainWindow() == dialog;
            title = dialog->windowTitle();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        },
        &answered);

    // Both ways of ending the dialog give start() the result 0.
    QCOMPARE(app.start(), 0);
    QVERIFY(answered);
    QVERIFY(wasMainWindow);
    QCOMPARE(title, QStringLiteral("Kelvane  ver0.01"));
    QCOMPARE(app.mainWindow(), nullptr);
    QCOMPARE(QString::fromStdU16String(app.registryKey()), QStringLiteral("应用程序向导生成的本地应用程序"));
    QVERIFY(prompts.messages.empty());
    // No top-level widget may remain, hidden or not, so the dialog is destroyed and not just
    // closed.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void KelvaneAppTest::releaseFailureIsShown()
{
    ScriptedPrompts prompts;
    bool answered = false;
    QWidget* dialogSeen = nullptr;
    {
        CKelvaneApp app(prompts);
        answerModal<CKelvaneDlg>(
            [&](CKelvaneDlg* dialog) {
                dialogSeen = dialog;
                // The box text keeps only the file name of this path, giving
                // "TextLineWriter.cpp:97".
                kelvane::reportReleaseFailure("src/TextLineWriter.cpp", 97, u"Disk full while accessing /d/p.txt.csv.");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            },
            &answered);
        QCOMPARE(app.start(), 0);
    }
    QVERIFY(answered);
    QCOMPARE(prompts.messages.size(), std::size_t(1));
    QCOMPARE(prompts.messages[0].text,
        QStringLiteral(
            "Exception thrown in destructor (TextLineWriter.cpp:97)\nDisk full while accessing /d/p.txt.csv."));
    QCOMPARE(prompts.messages[0].caption, QStringLiteral("shell_app_tests"));
    QCOMPARE(prompts.messages[0].icon, PromptIcon::Exclamation);
    // The box is owned by the dialog that was up when the failure was reported.
    QCOMPARE(prompts.messages[0].owner, dialogSeen);

    // Once the application is gone, so is its reporter.
    kelvane::reportReleaseFailure("src/TextLineWriter.cpp", 97, u"after");
    QCOMPARE(prompts.messages.size(), std::size_t(1));
}

// As a file manager starts it on several files: each is converted, one box tells of them all.
void KelvaneAppTest::severalFilesAreConvertedInOneRun()
{
    kelvane::test::TempDir dir;
    const std::string pinout = kelvane::test::readFile(kelvane::test::fixturePath("worked-example.txt"));
    std::vector<std::u16string> files;
    for (const char* name : {"one.txt", "two.txt"}) {
        kelvane::test::writeFile(dir.file(name), pinout);
        files.push_back(QString::fromStdString(dir.file(name)).toStdU16String());
    }
    ScriptedPrompts prompts;
    // Both files are passed at construction, so they are converted without any button press.
    CKelvaneApp app(prompts, files);
    bool answered = false;
    QString field;
    answerModal<CKelvaneDlg>(
        [&](CKelvaneDlg* dialog) {
            // The box is answered at once; without it, the checks below fail.
            (void)QTest::qWaitFor([&] { return !prompts.messages.empty(); });
            field = dialog->findChild<QLineEdit*>(QStringLiteral("pinoutPathEdit"))->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        },
        &answered);

    QCOMPARE(app.start(), 0);
    QVERIFY(answered);
    QCOMPARE(prompts.messages.size(), std::size_t(1));
    QCOMPARE(prompts.messages[0].icon, PromptIcon::Information);
    // The one box's detail names each written CSV once, so "Wrote" appears twice for two files.
    QCOMPARE(prompts.messages[0].informative.count(QStringLiteral("Wrote")), 2);
    QCOMPARE(field, QString::fromStdU16String(files.front()));
    for (const char* name : {"one.txt", "two.txt"})
        QVERIFY(kelvane::test::fileExists(dir.file(name) + ".csv"));
}

QTEST_MAIN(KelvaneAppTest)
#include "KelvaneAppTest.moc"
