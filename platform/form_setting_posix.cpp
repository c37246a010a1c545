/*
 * Hands on the environment's own string, uncopied; a set but empty value is not nullptr.
 */
#include "form_setting.h"

#include <cstdlib>

const char *kernel_form_setting() { return std::getenv("LSIFT_FORM"); }
