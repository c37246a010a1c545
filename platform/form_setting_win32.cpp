#include "form_setting.h"

#include <windows.h>

const char *kernel_form_setting()
{
    // Longer than any value the setting knows: a value that does not fit is
    // one it does not know, and is reported as empty.
    static char value[16];
    const DWORD length = GetEnvironmentVariableA("LSIFT_FORM", value, sizeof value);
    if (length == 0)
        return nullptr;
    return length < sizeof value ? value : "";
}
