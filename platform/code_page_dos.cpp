#include "code_page.h"

// The DOS edition has the sets of code page 932 built in and asks nothing.
code_page_info system_code_page()
{
    code_page_info info = {};
    info.number = 932;
    return info;
}
