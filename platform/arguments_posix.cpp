#include "arguments.h"

void take_arguments(run_arguments &args, const edition &, const byte_sets &, int argc, char **argv)
{
    args.argc = argc;
    args.argv = argv;
}
