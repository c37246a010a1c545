#include "edition_main.h"

int main(int argc, char **argv) { return edition_main(LSIFT3_EDITION, argc, argv); }
