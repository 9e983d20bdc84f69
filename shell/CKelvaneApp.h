#pragma once

#include <string>

#include "Application.h"

class CKelvaneApp : public Application {
public:
    // startPath: the file the dialog starts with, empty when none.
    explicit CKelvaneApp(UserPrompts& prompts, std::u16string startPath = {});

protected:
    // Runs the main dialog; the program ends with it.
    bool InitInstance() override;

private:
    std::u16string startPath_;
};
