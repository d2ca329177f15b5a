#include "tools/kasm/kasm.h"

int main() { return 1; }
