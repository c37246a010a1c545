#include "code_page.h"

#include <cstdlib>

namespace {

// LSIFT_CODEPAGE's value (nullptr when unset) as a code page number: 932
// when unset or empty, -1 when it is not a decimal number.
int code_page_from_setting(const char *value)
{
    if (value == nullptr || *value == 0)
        return 932;
    long number = 0;
    for (const char *p = value; *p != 0; ++p) {
        if (*p < '0' || *p > '9' || number > 100000)
            return -1;
        number = number * 10 + (*p - '0');
    }
    return int(number);
}

} // namespace

code_page_info system_code_page()
{
    code_page_info info = {};
    info.number = code_page_from_setting(std::getenv("LSIFT_CODEPAGE"));
    return info;
}
