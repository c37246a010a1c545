// The two editions, their constants side by side in editions.cpp.
#pragma once

#include "../filter/edition.h"

extern const edition LSIFT3_EDITION;
extern const edition LSIFT1_EDITION;
