/*
 * Runs the shared start-up with the constants of the Lsift3 edition.
 */
#include "editions.h"
#include "start_up.h"

int main(int argc, char **argv) { return edition_main(LSIFT3_EDITION, argc, argv); }
