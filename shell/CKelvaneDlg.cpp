#include "CKelvaneDlg.h"

#include <iterator>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "ArchiveConversion.h"
#include "ArchiveOutcomeBox.h"
#include "DataExchange.h"
#include "DialogUnits.h"
#include "EtchedGroupBox.h"
#include "FailureReport.h"
#include "FieldPath.h"
#include "FileConversion.h"
#include "MinimisedIcon.h"
#include "OutcomeBox.h"
#include "OutputSettings.h"
#include "QtText.h"
#include "UserPrompts.h"
#include "files/FileError.h"
#include "files/Utf16.h"
#include "packages/PackageConversion.h"

// Resources of a static library are registered by name, outside any namespace.
static void initKelvaneResources()
{
    Q_INIT_RESOURCE(kelvane);
}

namespace kelvane::shell {

namespace {

// The chooser's filters: the Xilinx text files first, as ever, then every format read.
const QString kPinoutFilter = QStringLiteral("Xilinx FPGA Package/Device Pinout Files (ASCII) (*.txt);;"
                                             "Pinout files (*.txt *.csv *.xlsx *.xls *.zip);;"
                                             "Intel/Altera Pin-Out Files (*.txt);;"
                                             "Lattice Pinout Files (*.csv);;"
                                             "Vendor archives (*.zip);;"
                                             "All files (*)");

// SimSun where it exists; elsewhere a Song or Ming face of the same build,
// which also holds the fullwidth punctuation of our messages.
QFont dialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("AR PL UMing CN"),
        QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL SungtiL GB"), QStringLiteral("AR PL Mingti2L Big5"),
        QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC")});
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// The dialog's layout in dialog units; the output choices below the buttons.
constexpr QSize kDialogSize{253, 98};
constexpr QSize kDialogSizeWithPackages{253, 116};
constexpr QRect kExitRect{185, 57, 53, 19};
constexpr QRect kGroupRect{7, 7, 239, 40};
constexpr QRect kPathRect{16, 21, 189, 18};
constexpr QRect kGenCsvRect{102, 57, 53, 19};
constexpr QRect kBrowseRect{213, 20, 25, 20};
constexpr QRect kSymbolLibraryRect{7, 82, 239, 10};
constexpr QRect kPackageListRect{7, 96, 239, 14};

}  // namespace

CKelvaneDlg::CKelvaneDlg(UserPrompts& prompts, std::u16string startPath)
    : ModalDialog(prompts)
    , m_strPinoutPath(std::move(startPath))
{
    initKelvaneResources();
    m_hIcon.addFile(QStringLiteral(":/icons/kelvane-16.png"));
    m_hIcon.addFile(QStringLiteral(":/icons/kelvane-32.png"));
    m_hIcon.addFile(QStringLiteral(":/icons/kelvane-48.png"));

    // A window of its own on the taskbar, with a caption but no buttons on it:
    // Exit and Escape are the ways out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Kelvane  ver0.01"));
    setFont(dialogFont());
    setAcceptDrops(true);

    // Created in tab order; the group box frames the field without holding it.
    exitButton_ = new QPushButton(QStringLiteral("Exit"), this);
    pinoutGroup_ = new EtchedGroupBox(QStringLiteral("Xilinx FPGA Package/Device Pinout Files (ASCII) (*.txt)"), this);
    pinoutPathEdit_ = new QLineEdit(this);
    genCsvButton_ = new QPushButton(QStringLiteral("Gen CSV"), this);
    browseButton_ = new QPushButton(QStringLiteral("..."), this);
    symbolLibraryCheck_ = new QCheckBox(QStringLiteral("Also write a KiCad symbol library (.kicad_sym)"), this);
    packageList_ = new QComboBox(this);
    exitButton_->setObjectName(QStringLiteral("exitButton"));
    pinoutGroup_->setObjectName(QStringLiteral("pinoutGroup"));
    pinoutPathEdit_->setObjectName(QStringLiteral("pinoutPathEdit"));
    genCsvButton_->setObjectName(QStringLiteral("genCsvButton"));
    browseButton_->setObjectName(QStringLiteral("browseButton"));
    symbolLibraryCheck_->setObjectName(QStringLiteral("symbolLibraryCheck"));
    packageList_->setObjectName(QStringLiteral("packageList"));
    // Drops anywhere on the dialog, the field included, choose the file.
    pinoutPathEdit_->setAcceptDrops(false);
    setTabOrder(exitButton_, pinoutPathEdit_);
    setTabOrder(pinoutPathEdit_, genCsvButton_);
    setTabOrder(genCsvButton_, browseButton_);
    setTabOrder(browseButton_, symbolLibraryCheck_);
    setTabOrder(symbolLibraryCheck_, packageList_);
    genCsvButton_->setDefault(true);
    symbolLibraryCheck_->setChecked(symbolLibraryWanted());
    packageList_->setVisible(false);
    LayOut();

    connect(exitButton_, &QPushButton::clicked, this, [this] { runCommand([this] { OnOK(); }); });
    connect(genCsvButton_, &QPushButton::clicked, this, [this] { runCommand([this] { OnGenCsv(); }); });
    connect(browseButton_, &QPushButton::clicked, this, [this] { runCommand([this] { OnBrowse(); }); });
    connect(symbolLibraryCheck_, &QCheckBox::toggled, this,
        [this](bool wanted) { runCommand([wanted] { setSymbolLibraryWanted(wanted); }); });
}

void CKelvaneDlg::LayOut()
{
    const QSize base = dialogBaseUnits(QFontMetrics(font()));
    exitButton_->setGeometry(dialogUnitsToPixels(kExitRect, base));
    pinoutGroup_->setGeometry(dialogUnitsToPixels(kGroupRect, base));
    pinoutPathEdit_->setGeometry(dialogUnitsToPixels(kPathRect, base));
    genCsvButton_->setGeometry(dialogUnitsToPixels(kGenCsvRect, base));
    browseButton_->setGeometry(dialogUnitsToPixels(kBrowseRect, base));
    symbolLibraryCheck_->setGeometry(dialogUnitsToPixels(kSymbolLibraryRect, base));
    packageList_->setGeometry(dialogUnitsToPixels(kPackageListRect, base));
    // The list's row is there only while it is shown.
    const QSize size = packageList_->isVisibleTo(this) ? kDialogSizeWithPackages : kDialogSize;
    setFixedSize(dialogUnitsToPixels(QRect(QPoint(0, 0), size), base).size());
}

void CKelvaneDlg::DoDataExchange(DataExchange& exchange)
{
    exchange.text(*pinoutPathEdit_, m_strPinoutPath);
}

bool CKelvaneDlg::OnInitDialog()
{
    ModalDialog::OnInitDialog();
    setWindowIcon(m_hIcon);
    // Started on a file, the user has chosen already: Enter converts it.
    if (!m_startFiles.empty())
        QTimer::singleShot(0, this, [this] { runCommand([this] { ConvertStartFiles(); }); });
    if (!m_strPinoutPath.empty()) {
        ListPackages();
        genCsvButton_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void CKelvaneDlg::paintEvent(QPaintEvent* event)
{
    OnPaint(event);
}

void CKelvaneDlg::OnPaint(QPaintEvent* event)
{
    if (!isMinimized()) {
        ModalDialog::paintEvent(event);
        return;
    }
    // Only window systems that let a minimised window paint itself get here.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int extent = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    const QSize iconSize(extent, extent);
    painter.drawPixmap(minimisedIconPosition(size(), iconSize), m_hIcon.pixmap(iconSize));
}

void CKelvaneDlg::OnBrowse()
{
    TakePathMeant();
    if (const auto chosen = prompts().chooseFileToOpen(this, kPinoutFilter, ChooserFolder())) {
        m_strPinoutPath = toU16(*chosen);
        if (const auto folder = folderOfPath(m_strPinoutPath))
            m_strLastChosenFolder = *folder;
        // Chosen, the next step is to convert: Enter does it, not a second browse.
        genCsvButton_->setFocus(Qt::OtherFocusReason);
    }
    UpdateData(false);
    if (m_strPinoutPath != m_strListedPath)
        ListPackages();
}

void CKelvaneDlg::OnGenCsv()
{
    // The field is what the user sees and means; a path typed since the last
    // browse must not silently lose to an older one.
    if (!TakePathMeant())
        return;
    // A path typed since the list was made: its own packages, all of them.
    if (m_strPinoutPath != m_strListedPath)
        ListPackages();
    if (isArchive(m_strPinoutPath))
        ShowOutcome(archiveSummaryBox(convertArchive(m_strPinoutPath, ChosenOutputs())));
    else
        ShowOutcome(outcomeBox(convertFile(m_strPinoutPath, ChosenOutputs())));
}

void CKelvaneDlg::ConvertWhenShown(std::vector<std::u16string> files)
{
    m_startFiles = std::move(files);
}

void CKelvaneDlg::ConvertStartFiles()
{
    OutputChoice choice;
    choice.symbolLibrary = symbolLibraryCheck_->isChecked();
    ArchiveConversion all;
    std::vector<FileConversion>& done = all.conversions;
    for (const std::u16string& file : std::exchange(m_startFiles, {})) {
        // A failure part way is that file's outcome; the files after it are still converted.
        try {
            if (isArchive(file)) {
                ArchiveConversion archive = convertArchive(file, choice);
                std::move(archive.conversions.begin(), archive.conversions.end(), std::back_inserter(done));
                all.skipped << archive.skipped;
                all.refused << archive.refused;
            } else {
                done.push_back(convertFile(file, choice));
            }
        } catch (...) {
            FileConversion failed;
            failed.input = file;
            const auto report = describeFailure(std::current_exception());
            failed.failure =
                report ? report->text + u' ' + report->informative : QStringLiteral("Internal application error.");
            done.push_back(std::move(failed));
        }
    }
    ShowOutcome(archiveSummaryBox(all));
}

OutputChoice CKelvaneDlg::ChosenOutputs() const
{
    OutputChoice choice;
    choice.symbolLibrary = symbolLibraryCheck_->isChecked();
    const QByteArray package = packageList_->currentData().toByteArray();
    if (packageList_->isVisibleTo(this) && !package.isEmpty())
        choice.package = package.toStdString();
    return choice;
}

void CKelvaneDlg::ListPackages()
{
    m_strListedPath = m_strPinoutPath;
    std::vector<kelvane::PackageSummary> packages;
    try {
        if (!m_strPinoutPath.empty())
            packages = packagesOf(m_strPinoutPath);
    } catch (const kelvane::FileError&) {
        // The conversion meets the same failure and tells of it.
    }
    packageList_->clear();
    packageList_->addItem(QStringLiteral("All packages"));
    for (const kelvane::PackageSummary& package : packages) {
        const QByteArray name = QByteArray::fromStdString(package.name);
        packageList_->addItem(QStringLiteral("%1 (%2 pins)").arg(QString::fromUtf8(name)).arg(package.pins), name);
    }
    packageList_->setVisible(packages.size() > 1);
    LayOut();
}

void CKelvaneDlg::ShowOutcome(const OutcomeBox& box)
{
    if (box.folder.isEmpty()) {
        prompts().showMessage(this, box.text, box.caption, box.icon, box.informative);
        return;
    }
    if (prompts().showMessageOffering(
            this, box.text, box.caption, box.icon, box.informative, QStringLiteral("Show in folder")))
        prompts().openFolder(box.folder);
}

bool CKelvaneDlg::TakePathMeant()
{
    if (!UpdateData(true))
        return false;
    std::u16string meant = pathMeant(m_strPinoutPath);
    if (meant != m_strPinoutPath) {
        m_strPinoutPath = std::move(meant);
        UpdateData(false);
    }
    return true;
}

QString CKelvaneDlg::ChooserFolder() const
{
    // A pasted path that names no file yet may still point into a folder.
    for (const std::u16string& path : {m_strPinoutPath, cleanPastedPath(m_strPinoutPath)}) {
        if (const auto folder = folderOfPath(path))
            return toQString(*folder);
    }
    if (!m_strLastChosenFolder.empty() && namesFolder(m_strLastChosenFolder))
        return toQString(m_strLastChosenFolder);
    return QDir::homePath();
}

namespace {

// The one local file being dragged, or nothing. Its name is taken from the URL's
// bytes, so that a name that is not valid UTF-8 still reaches the file system.
std::optional<std::u16string> draggedFile(const QDropEvent& event)
{
    const QMimeData* data = event.mimeData();
    if (!data || !data->hasUrls() || !(event.possibleActions() & Qt::CopyAction))
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return std::nullopt;
    const QByteArray path = QByteArray::fromPercentEncoding(urls.constFirst().path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty())
        return std::nullopt;
    return kelvane::fromUtf8(std::string_view(path.constData(), static_cast<std::size_t>(path.size())));
}

}  // namespace

// The file is only read: a drop is always a copy, whatever the source proposes,
// so that no source takes it for a move and deletes its file.
void CKelvaneDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (draggedFile(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void CKelvaneDlg::dropEvent(QDropEvent* event)
{
    const auto path = draggedFile(*event);
    if (!path)
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    runCommand([this, &path] { OnDropFile(*path); });
}

void CKelvaneDlg::OnDropFile(const std::u16string& fullPath)
{
    m_strPinoutPath = fullPath;
    UpdateData(false);
    ListPackages();
}

}  // namespace kelvane::shell
