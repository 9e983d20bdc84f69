/*
 * Runs the main dialog on the files the program was started with, and the program ends when that
 * dialog closes.
 */
#include "CKelvaneApp.h"

#include "CKelvaneDlg.h"

namespace kelvane::shell {

CKelvaneApp::CKelvaneApp(UserPrompts& prompts, std::vector<std::u16string> startFiles)
    : Application(prompts)
    , startFiles_(std::move(startFiles))
{
}

bool CKelvaneApp::InitInstance()
{
    prepareCommonControls();
    Application::InitInstance();
    enableControlContainer();
    setRegistryKey(u"应用程序向导生成的本地应用程序");

    // The field gets the first start file, or stays empty; only when there are several are they
    // all queued to be converted once the dialog shows.
    CKelvaneDlg dlg(prompts(), startFiles_.empty() ? std::u16string() : startFiles_.front());
    if (startFiles_.size() > 1)
        dlg.ConvertWhenShown(startFiles_);
    setMainWindow(&dlg);
    dlg.DoModal();
    setMainWindow(nullptr);
    return false;
}

}  // namespace kelvane::shell
