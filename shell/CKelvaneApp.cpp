#include "CKelvaneApp.h"

#include "CKelvaneDlg.h"

CKelvaneApp::CKelvaneApp(UserPrompts& prompts, std::u16string startPath)
    : Application(prompts)
    , startPath_(std::move(startPath))
{
}

bool CKelvaneApp::InitInstance()
{
    prepareCommonControls();
    Application::InitInstance();
    enableControlContainer();
    setRegistryKey(u"应用程序向导生成的本地应用程序");

    CKelvaneDlg dlg(prompts(), startPath_);
    setMainWindow(&dlg);
    dlg.DoModal();
    setMainWindow(nullptr);
    return false;
}
