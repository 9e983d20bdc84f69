#pragma once

#include <string>
#include <vector>

#include <QIcon>

#include "ModalDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kelvane::shell {

class EtchedGroupBox;
struct OutcomeBox;
struct OutputChoice;

// The main dialog: choose a pinout file, convert it to its CSV pin list.
class CKelvaneDlg : public ModalDialog {
    Q_OBJECT
public:
    enum { IDD = 102 };

    // startPath: what the field and the stored path start with (the file the
    // program was started on), empty when none.
    explicit CKelvaneDlg(UserPrompts& prompts, std::u16string startPath = {});

    // Converts each of the files in turn once the dialog shows, as the output
    // choices say, and tells of them all in one box.
    void ConvertWhenShown(std::vector<std::u16string> files);

protected:
    void DoDataExchange(DataExchange& exchange) override;
    bool OnInitDialog() override;

    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnPaint(QPaintEvent* event);
    void OnBrowse();
    void OnGenCsv();
    void OnDropFile(const std::u16string& fullPath);
    void ShowOutcome(const OutcomeBox& box);
    void ConvertStartFiles();
    // Lists the packages of the file in the field, when it holds several.
    void ListPackages();
    OutputChoice ChosenOutputs() const;
    void LayOut();
    // Takes the field in as the path it stands for and shows that path.
    bool TakePathMeant();
    QString ChooserFolder() const;

    QPushButton* exitButton_;
    EtchedGroupBox* pinoutGroup_;
    QLineEdit* pinoutPathEdit_;
    QPushButton* genCsvButton_;
    QPushButton* browseButton_;
    QCheckBox* symbolLibraryCheck_;
    QComboBox* packageList_;

    std::u16string m_strPinoutPath;
    // Where the last file chosen in the chooser lies; empty before the first.
    std::u16string m_strLastChosenFolder;
    // The file whose packages the list shows.
    std::u16string m_strListedPath;
    std::vector<std::u16string> m_startFiles;
    QIcon m_hIcon;
};

}  // namespace kelvane::shell
