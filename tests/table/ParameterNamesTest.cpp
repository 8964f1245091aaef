#include "tests/ParameterNames.h"
