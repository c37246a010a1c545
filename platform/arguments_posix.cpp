/*
 * Stores the caller's own argv pointer, so that array must outlive args.
 */
#include "arguments.h"

bool take_arguments(run_arguments &args, const split_rules &, int argc, char **argv)
{
    args.argc = argc;
    args.argv = argv;
    return true;
}
