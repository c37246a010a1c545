/*
 * Answers without reading the environment, so a set LSIFT_FORM goes unnoticed.
 */
#include "form_setting.h"

const char *kernel_form_setting() { return nullptr; }
