/*
 * Builds the message boxes that report conversions from FileConversion results. outcomeBox covers
 * one file: a refusal with the Stop icon, or success with any doubts first and then one "Wrote"
 * line for each output, plus the folder to open. summaryBox calls outcomeBox for each file that
 * has no failure text and joins one section per file. Stop wins over Exclamation, and Exclamation
 * over Information. The first successful file supplies the folder.
 */
#include "OutcomeBox.h"

#include <QFileInfo>
#include <QStringList>

#include "PinoutCsvConverter.h"
#include "QtText.h"
#include "files/Utf16.h"

namespace kelvane::shell {

namespace {

QString counted(std::int64_t count, const QString& one, const QString& many)
{
    // counted(1, "pin", "pins") gives "1 pin"; 0 and 2 take the plural.
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

QString layoutText(kelvane::PinoutLayout layout)
{
    const std::string_view name = kelvane::layoutName(layout);
    // The name comes as a string_view, so its size is passed explicitly rather than relying on a
    // terminating null.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// "Wrote PATH (...)" for each file written, as the command-line converter tells of them.
QStringList writtenLines(const FileConversion& done)
{
    const kelvane::ConversionSummary& summary = done.conversion.summary;
    QStringList lines;
    for (const std::u16string& path : done.conversion.filesWritten) {
        // The whole run's totals are used unless a written package has this exact path; if several
        // match, the last one's counts are kept.
        std::int64_t pins = summary.pins;
        std::int64_t groups = summary.groups;
        for (const kelvane::PackageSummary& package : summary.packages) {
            if (package.written && package.path == path) {
                pins = package.pins;
                groups = package.groups;
            }
        }
        lines << QStringLiteral("Wrote %1 (%2, %3, %4)")
                     .arg(toQString(path), layoutText(summary.layout),
                         counted(pins, QStringLiteral("pin"), QStringLiteral("pins")),
                         counted(groups, QStringLiteral("group"), QStringLiteral("groups")));
    }
    if (done.symbol && done.symbol->status == kelvane::SymbolLibraryOutcome::Status::Written) {
        // A relative library path is made absolute against the current directory.
        const QString library = QFileInfo(toQString(done.symbol->path)).absoluteFilePath();
        lines << QStringLiteral("Wrote %1 (symbol %2, %3)")
                     .arg(library, toQString(done.symbol->symbolName),
                         counted(static_cast<std::int64_t>(done.symbol->units), QStringLiteral("unit"),
                             QStringLiteral("units")));
    }
    return lines;
}

// What makes the outputs doubtful or incomplete, one sentence each.
QStringList doubts(const FileConversion& done)
{
    QStringList found;
    for (const std::string& warning : done.conversion.summary.warnings)
        found << toQString(kelvane::fromLatin1(warning));
    // A library that was not written shows its problem; refused packages are listed below even
    // when the library was written.
    if (done.symbol && done.symbol->status != kelvane::SymbolLibraryOutcome::Status::Written)
        found << QStringLiteral("No symbol written: %1").arg(toQString(done.symbol->problem));
    if (done.symbol) {
        for (const std::u16string& refusal : done.symbol->refusedPackages)
            found << QStringLiteral("No symbol written: %1").arg(toQString(refusal));
    }
    return found;
}

}  // namespace

OutcomeBox outcomeBox(const FileConversion& done)
{
    OutcomeBox box;
    box.caption = toQString(kelvane::kMessageCaption);
    // Nothing written: Stop icon, the refusal under the text, and an empty folder, so there is
    // nothing to open.
    if (!done.conversion.written()) {
        box.text = toQString(kelvane::kFileNotFound);
        box.icon = PromptIcon::Stop;
        box.informative = toQString(done.conversion.refusal);
        return box;
    }
    box.text = toQString(kelvane::kSuccessfullyGenerated);
    const QStringList doubtful = doubts(done);
    box.icon = doubtful.isEmpty() ? PromptIcon::Information : PromptIcon::Exclamation;
    box.informative = doubtful.join(u'\n');
    // A blank line separates the doubts from the "Wrote" lines.
    if (!doubtful.isEmpty())
        box.informative += QStringLiteral("\n\n");
    box.informative += writtenLines(done).join(u'\n');
    // The folder shown is the one holding the first file written.
    box.folder = QFileInfo(toQString(done.conversion.filesWritten.front())).absolutePath();
    return box;
}

OutcomeBox summaryBox(const std::vector<FileConversion>& done)
{
    OutcomeBox box;
    box.caption = toQString(kelvane::kMessageCaption);
    box.text = toQString(kelvane::kSuccessfullyGenerated);
    box.icon = PromptIcon::Information;
    QStringList sections;
    for (const FileConversion& file : done) {
        // A file that failed part way is never passed to outcomeBox; its empty OutcomeBox has the
        // None icon.
        const OutcomeBox one = file.failure.isEmpty() ? outcomeBox(file) : OutcomeBox{};
        QString section = toQString(file.input) + u'\n';
        if (!file.failure.isEmpty() || one.icon == PromptIcon::Stop) {
            // A refusal puts its text and its reason on one line, separated by a space.
            section += file.failure.isEmpty() ? one.text + u' ' + one.informative : file.failure;
            box.text = toQString(kelvane::kFileNotFound);
            box.icon = PromptIcon::Stop;
        } else {
            section += one.informative;
            if (one.icon == PromptIcon::Exclamation && box.icon != PromptIcon::Stop)
                box.icon = PromptIcon::Exclamation;
            if (box.folder.isEmpty())
                box.folder = one.folder;
        }
        sections << section;
    }
    // Sections are separated by blank lines. An empty list gives the success text with empty
    // informative text and no folder.
    box.informative = sections.join(QStringLiteral("\n\n"));
    return box;
}

}  // namespace kelvane::shell
