#pragma once

#include <string>

#include <QIcon>

#include "ModalDialog.h"
#include "UserMessageSink.h"

class EtchedGroupBox;
class QLineEdit;
class QPushButton;

// The main dialog: choose a pinout file, convert it to its CSV pin list.
class CKelvaneDlg : public ModalDialog, public kelvane::UserMessageSink {
    Q_OBJECT
public:
    enum { IDD = 102 };

    // startPath: what the field and the stored path start with (the file the
    // program was started on), empty when none.
    explicit CKelvaneDlg(UserPrompts& prompts, std::u16string startPath = {});

    void Show(const std::u16string& text, const std::u16string& caption, kelvane::MessageStyle style) override;
    void ShowWithReason(const std::u16string& text, const std::u16string& caption, kelvane::MessageStyle style,
        const std::u16string& reason) override;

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
    // Takes the field in as the path it stands for and shows that path.
    bool TakePathMeant();
    QString ChooserFolder() const;

    QPushButton* exitButton_;
    EtchedGroupBox* pinoutGroup_;
    QLineEdit* pinoutPathEdit_;
    QPushButton* genCsvButton_;
    QPushButton* browseButton_;

    std::u16string m_strPinoutPath;
    // Where the last file chosen in the chooser lies; empty before the first.
    std::u16string m_strLastChosenFolder;
    QIcon m_hIcon;
};
