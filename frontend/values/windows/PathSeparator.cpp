/*
 * Windows definition of the separator that AppPaths places between directory and name.
 */
#include "values/AppPaths.h"

const char kPathSeparator[] = "\\";
