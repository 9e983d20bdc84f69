#pragma once

#include <string>
#include <vector>

#include "Application.h"

namespace kelvane::shell {

class CKelvaneApp : public Application {
public:
    // startFiles: the files the program was started on. The dialog starts with
    // the first in its field; several are converted each in turn as it shows.
    explicit CKelvaneApp(UserPrompts& prompts, std::vector<std::u16string> startFiles = {});

protected:
    // Runs the main dialog; the program ends with it.
    bool InitInstance() override;

private:
    std::vector<std::u16string> startFiles_;
};

}  // namespace kelvane::shell
