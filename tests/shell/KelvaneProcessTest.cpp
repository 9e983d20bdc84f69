/*
 * Runs the kelvane dialog program as a child process and checks that, for help, version, a missing
 * or unanswering display, an unusable Qt platform and bad options, it ends by itself with the
 * expected exit code and output instead of opening a window. runDialog strips every display and
 * platform variable from the inherited environment, sets back only what the row's display mode
 * names, and collects the outcome into a Run. The data function pairs each argument list and mode
 * with an exit code, the start of standard output and one expected line of standard error. The
 * test function checks standard error differently for each kind of ending. initTestCase must pass
 * first.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

// KELVANE_DIALOG_PROGRAM is a macro given at build time; initTestCase fails at once if the path it
// names is not executable.
const QString kProgram = QStringLiteral(KELVANE_DIALOG_PROGRAM);

// A display number that no X server holds here: neither its socket nor its lock.
QString deadDisplay()
{
    // Takes the first number in the range with neither an X socket nor a lock file, so nothing can
    // answer on it; e.g. if X471's socket exists but nothing exists for 472, the result is ':472'.
    // Each call repeats the search, so rows and runDialog agree only while those files stay as
    // they are.
    for (int number = 471; number < 600; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
    // Empty when every number in the range is taken; initTestCase fails then, so no row runs with
    // an empty DISPLAY.
    return {};
}

// The defaults describe a run that never finished: CrashExit fails the test's first comparison.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

// display: "none" (nothing set), "dead", "offscreen" (Qt's own platform), or
// "no such platform" (a dead display and a platform Qt has no plugin for).
Run runDialog(const QStringList& args, const QString& display)
{
    // Keeps the test's own environment but drops all three display and platform variables, so the
    // host session cannot decide the outcome; mode 'none' stops here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (display == "dead")
        environment.insert(QStringLiteral("DISPLAY"), deadDisplay());
    else if (display == "offscreen")
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else if (display == "no such platform") {
        environment.insert(QStringLiteral("DISPLAY"), deadDisplay());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("kelvane-none"));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // With the null device as input, any read by the program gets end of file instead of waiting
    // on the test's terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(kProgram, args);
    Run run;
    // A minute at most; on timeout the child is killed and reaped, and the default Run makes the
    // test fail instead of hang.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    // Both streams are read only after the process has ended, and decoded as UTF-8.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace

class KelvaneProcessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void endsWithoutOpeningTheDialog_data();
    void endsWithoutOpeningTheDialog();
};

void KelvaneProcessTest::initTestCase()
{
    QVERIFY(QFileInfo(kProgram).isExecutable());
    // Without a free number the 'dead' rows could not name an unanswering display.
    QVERIFY(!deadDisplay().isEmpty());
}

void KelvaneProcessTest::endsWithoutOpeningTheDialog_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // what standard output starts with
    QTest::addColumn<QString>("err");  // a line standard error holds; empty: it stays empty

    // Help rows match only the start of standard output, through startsWith.
    const QString usage = QStringLiteral("Usage: kelvane [FILE]...\n");
    QTest::newRow("--help, no display") << QStringList{"--help"} << "none" << 0 << usage << QString();
    // Help still wins when it follows a file name and DISPLAY names a dead display.
    QTest::newRow("-h after a file, dead display")
        << QStringList{"pins.txt", "-h"} << "dead" << 0 << usage << QString();
    // Only the prefix is fixed; the version itself is not checked.
    QTest::newRow("--version") << QStringList{"--version"} << "none" << 0 << QStringLiteral("kelvane ") << QString();
    QTest::newRow("no display") << QStringList{} << "none" << 1 << QString()
                                << QStringLiteral("kelvane: cannot open the dialog: there is no graphical display "
                                                  "(neither DISPLAY nor WAYLAND_DISPLAY is set); kelvane-convert "
                                                  "converts without one");
    // The expected line names the same display runDialog sets, since both call deadDisplay.
    QTest::newRow("dead X display") << QStringList{} << "dead" << 1 << QString()
                                    << QStringLiteral("kelvane: cannot open the dialog: the X display '%1' does not "
                                                      "answer; kelvane-convert converts without one")
                                           .arg(deadDisplay());
    // Only a fragment is checked here, but the exit-1 branch still demands exactly one line on
    // standard error.
    QTest::newRow("dead X display, a file given")
        << QStringList{"pins.txt"} << "dead" << 1 << QString() << QStringLiteral("does not answer");
    // Not the display's fault: Qt's own account stands before ours.
    QTest::newRow("no such platform") << QStringList{} << "no such platform" << 1 << QString()
                                      << QStringLiteral("kelvane: cannot open the dialog: Qt's platform "
                                                        "'kelvane-none' could not be started; kelvane-convert "
                                                        "converts without one");
    // The platform comes as a program argument while DISPLAY is dead; the platform failure must be
    // reported, not the display.
    QTest::newRow("no such platform as an option")
        << QStringList{"-platform", "kelvane-none"} << "dead" << 1 << QString()
        << QStringLiteral("kelvane: cannot open the dialog: Qt's platform 'kelvane-none' could not be started; "
                          "kelvane-convert converts without one");
    // Unknown options exit with 2; offscreen is set so a missing display cannot be what ends the
    // run.
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "offscreen" << 2 << QString()
                                    << QStringLiteral("kelvane: unrecognized option '--frobnicate'");
    // The expected line spells the escape byte out in shell quoting rather than carrying the raw
    // byte.
    QTest::newRow("unknown option holding a terminal escape")
        << QStringList{QStringLiteral("--\x1B[2J")} << "offscreen" << 2 << QString()
        << QStringLiteral("kelvane: unrecognized option '--'$'\\033''[2J'");
}

// Never Qt's abort, never a window: the program's own word and status.
void KelvaneProcessTest::endsWithoutOpeningTheDialog()
{
    QFETCH(QStringList, args);
    QFETCH(QString, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run run = runDialog(args, display);
    // Checked first: a crash, an abort or a timed-out run fails here before any output is
    // examined.
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    // startsWith with an empty prefix always holds, so an empty expectation is checked as exactly
    // empty output.
    if (out.isEmpty())
        QCOMPARE(run.out, QString());
    if (err.isEmpty()) {
        QCOMPARE(run.err, QString());
    } else if (exitCode == 1 && err.contains(QStringLiteral("Qt's platform"))) {
        const QStringList lines = run.err.split('\n');
        QVERIFY(run.err.endsWith('\n'));
        QVERIFY2(lines.size() > 2 && lines[lines.size() - 2] == err, qPrintable(run.err));
        QVERIFY2(
            lines.mid(0, lines.size() - 2).join('\n').contains(QStringLiteral("kelvane-none")), qPrintable(run.err));
        // The platform failure must not also be reported as a dead display.
        QVERIFY2(!run.err.contains(QStringLiteral("does not answer")), qPrintable(run.err));
    } else if (exitCode == 1) {
        // One line of ours, nothing of Qt's.
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.endsWith('\n'));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    } else {
        // Exit 2: one whole line must equal the expected message, and the pointer to --help must
        // also appear.
        QVERIFY2(run.err.split('\n').contains(err), qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("Try 'kelvane --help' for more information.")));
    }
}

QTEST_MAIN(KelvaneProcessTest)
#include "KelvaneProcessTest.moc"
