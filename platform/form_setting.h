// The setting that holds the programs to a lower form of the hot loops'
// kernels (LSIFT_FORM), for tests, benchmarks and a machine that misreports
// its CPU. The platform only reports the value; what it means is the text
// layer's (form_cap_of).
#pragma once

// LSIFT_FORM's value; nullptr where it is unset, and always in the DOS
// program, whose kernels have no vector forms to hold back.
const char *kernel_form_setting();
