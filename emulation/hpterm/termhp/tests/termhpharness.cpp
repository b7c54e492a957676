#include "termhpharness.h"
