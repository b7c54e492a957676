#include "wyseharness.h"
