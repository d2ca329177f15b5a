#include "host/host_runtime.h"
