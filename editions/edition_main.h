// Start-up shared by the two entry points: byte sets, standard output, run.
#pragma once

#include "../filter/edition.h"

int edition_main(const edition &ed, int argc, char **argv);
